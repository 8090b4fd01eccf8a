#include "render/Quality.h"

#include <algorithm>

namespace lark {
namespace {
int& Level() {
  static int level = 2;  // "Medium": the level the game starts with
  return level;
}
int& Msaa() {
  static int msaa = -1;  // -1: follow the preset
  return msaa;
}
}  // namespace

void Quality::Describe(ClassBuilder<Quality>& c) {
  c.StaticOp("CurrentLevel", &Quality::CurrentLevel);
  c.StaticOp(
      "SetLevel", +[](int level) { Quality::SetLevel(level); });
}

const std::vector<QualityPreset>& Quality::presets() {
  static const std::vector<QualityPreset> p = {
      {"Fastest", false, 1024, 0.0f, 0, 0.25f, 2, 0.5f}, {"Fast", true, 1024, 90.0f, 0, 0.5f, 4, 0.75f},
      {"Balanced", true, 2048, 160.0f, 0, 0.75f, 6},     {"Good", true, 2048, 260.0f, 2, 1.0f, 8},
      {"Best", true, 4096, 400.0f, 4, 1.0f, 8},
  };
  return p;
}

int Quality::CurrentLevel() { return Level(); }

void Quality::SetLevel(int level, Multisampling multisampling) {
  level = std::clamp(level, 0, static_cast<int>(presets().size()) - 1);
  int oldMsaa = activeMsaa();
  if (level == Level()) {
    if (multisampling == Multisampling::Rebuild) Msaa() = -1;
    return;
  }
  Level() = level;
  Msaa() = multisampling == Multisampling::Rebuild ? -1 : oldMsaa;
  changed.Raise(level);
}

const QualityPreset& Quality::current() { return presets()[Level()]; }

int Quality::activeMsaa() { return Msaa() >= 0 ? Msaa() : current().msaa; }

}  // namespace lark
