#include "core/Object.h"

#include <cxxabi.h>
#include <atomic>
#include <mutex>
#include <set>

namespace lark {

namespace {
std::atomic<std::uint64_t> g_nextId{1};
}

Object::Object() : life_(std::make_shared<Life>()), id_(g_nextId++) {}
Object::~Object() {
  alive_ = false;
  life_->alive = false;
}

std::string TypeNameOf(const std::type_info& t) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
  std::string name = (status == 0 && demangled) ? demangled : t.name();
  std::free(demangled);
  auto colon = name.rfind("::");
  if (colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}

std::string MissingReferenceText(const std::type_info& t, const char* field, bool destroyed) {
  const std::string type = TypeNameOf(t);
  if (field && *field) {
    return destroyed ? "The " + type + " in field " + field + " was destroyed and is used after its end"
                     : std::string("Field ") + field + " has no " + type + " assigned";
  }
  return destroyed ? "A destroyed " + type + " is used after its end"
                   : "A " + type + " handle is used without a target";
}

const char* InternName(const std::string& name) {
  static std::mutex guard;
  static std::set<std::string> names;  // nodes never move: the pointers stay valid
  std::lock_guard<std::mutex> lock(guard);
  return names.insert(name).first->c_str();
}

}  // namespace lark
