#include "core/Paths.h"

#include <cstdlib>
#include <filesystem>

namespace lark {
namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// Absolute XDG directory or empty (a relative value must be ignored).
std::string XdgDir(const char* name) {
  std::string v = Env(name);
  if (v.empty() || v[0] != '/') return {};
  return v;
}

}  // namespace

std::string UserDataDirectory() {
  std::string d = Env("LARKSPUR_DATA_DIR");
  if (!d.empty()) return d;
  d = XdgDir("XDG_DATA_HOME");
  if (!d.empty()) return d + "/larkspur";
  std::string home = Env("HOME");
  if (home.empty()) return "./larkspur-data";
  return home + "/.local/share/larkspur";
}

std::string StateDirectory() {
  std::string d = XdgDir("XDG_STATE_HOME");
  if (!d.empty()) return d + "/larkspur";
  std::string home = Env("HOME");
  if (home.empty()) return {};
  return home + "/.local/state/larkspur";
}

std::string PicturesDirectory() {
  std::string home = Env("HOME");
  std::error_code ec;
  if (!home.empty() && std::filesystem::is_directory(home + "/Pictures", ec)) return home + "/Pictures/Larkspur";
  return UserDataDirectory() + "/screenshots";
}

std::string AssetsDirectory() {
  std::string d = Env("LARKSPUR_ASSETS");
  if (!d.empty()) return d;
#ifdef LARK_SOURCE_ROOT
  return std::string(LARK_SOURCE_ROOT) + "/data";
#else
  return "data";
#endif
}

std::string AssetPath(const std::string& relative) { return AssetsDirectory() + "/" + relative; }

}  // namespace lark
