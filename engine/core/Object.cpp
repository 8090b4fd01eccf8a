#include "core/Object.h"

#include <atomic>
#include <cxxabi.h>

namespace lark {

namespace {
std::atomic<std::uint64_t> g_nextId{1};
}

Object::Object() : life_(std::make_shared<Life>()), id_(g_nextId++) {}
Object::~Object() { life_->alive = false; }

std::string TypeNameOf(const std::type_info& t) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
  std::string name = (status == 0 && demangled) ? demangled : t.name();
  std::free(demangled);
  auto colon = name.rfind("::");
  if (colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}

}  // namespace lark
