#include "world/PerformanceManager.h"

#include <algorithm>

#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Runtime.h"
#include "foundation/SceneCatalogue.h"
#include "foundation/StoredKeys.h"
#include "render/Atmosphere.h"
#include "render/Camera.h"
#include "render/Quality.h"
#include "render/Terrain.h"
#include "store/SettingsStore.h"
#include "world/HelperUtilities.h"

namespace larkspur {

float PerformanceManager::CameraDrawDistance = 0.0f;

namespace {

struct FarClipRow {
  const char* level;
  const char* scene;  // nullptr: any other scene
  FarClip clip;
};

const FarClipRow kFarClips[] = {
    {"Very Low", scenes::KidsScene, {350, 350}},
    {"Very Low", scenes::CustomEnvironment, {460, 460}},
    {"Very Low", scenes::LasVegas, {800, 800}},
    {"Very Low", nullptr, {200, 200}},
    {"Low", scenes::KidsScene, {460, 460}},
    {"Low", scenes::CustomEnvironment, {460, 460}},
    {"Low", scenes::LasVegas, {1000, 1000}},
    {"Low", nullptr, {460, 460}},
    {"Medium", scenes::CustomEnvironment, {500, 500}},
    {"Medium", scenes::LasVegas, {1200, 1200}},
    {"Medium", scenes::Austria, {800, 800}},
    {"Medium", nullptr, {460, 460}},
    {"High", scenes::CustomEnvironment, {500, 500}},
    {"High", scenes::Japan, {1000, 100}},
    {"High", scenes::LasVegas, {1200, 1200}},
    {"High", scenes::Austria, {800, 800}},
    {"High", nullptr, {430, 430}},
    {"Very High", scenes::LasVegas, {1400, 1400}},
    {"Very High", nullptr, {1200, 1200}},
};

struct QualityEntry {
  const char* level;
  QualityRow row;
};

const QualityEntry kQuality[] = {
    {"Very Low", {1, 60, 100, 5, 0, -1}}, {"Low", {1, 80, 300, 5, 0, -1}},      {"Medium", {2, 430, 300, 5, 0, 0}},
    {"High", {3, 430, -1, 5, 0, 0}},      {"Very High", {4, 800, -1, 5, 0, 0}},
};

// The share of the far clip where the fog starts and where it ends: the view fades out
// before the far clip cuts it.
constexpr float kFogEndShare = 0.96f;
constexpr float kFogStartShare = 0.55f;

}  // namespace

bool PerformanceManager::FarClipFor(const std::string& level, const std::string& scene, FarClip& out) {
  for (const FarClipRow& r : kFarClips) {
    if (level != r.level) continue;
    if (r.scene && scene != r.scene) continue;
    out = r.clip;
    return true;
  }
  return false;
}

bool PerformanceManager::QualityFor(const std::string& level, QualityRow& out) {
  for (const QualityEntry& e : kQuality) {
    if (level == e.level) {
      out = e.row;
      return true;
    }
  }
  return false;
}

void PerformanceManager::Start() {
  PerformanceLevel = lark::SettingsStore::HasKey(keys::PerformanceLevel)
                         ? lark::SettingsStore::GetString(keys::PerformanceLevel)
                         : std::string();
  if (PerformanceLevel.empty()) PerformanceLevel = "Medium";
  CurrentLevel = lark::Runtime::Get().activeScene().name();
  // Assets nothing refers to are released with their last reference, and a window never
  // sleeps while the game runs: neither needs a step here.
  CameraQualitySettings();
  if (MyMissionController) {
    try {
      lark::CallOperation(MyMissionController, "SetMissionStatus", {false});
    } catch (const std::exception& e) {
      lark::Log::Error(std::string("Error in PerformanceManager Start: ") + e.what());
    }
  }
  if (!HelperUtilities::isMenuScene(CurrentLevel)) UpdateQualitySettings();
}

void PerformanceManager::CameraQualitySettings() {
  FarClip clip;
  if (!FarClipFor(PerformanceLevel, CurrentLevel, clip)) return;
  lark::Runtime::Get().ForEachObject(lark::Inactive::Include, [&](lark::GameObject& g) {
    for (lark::Camera* c : g.FindComponents<lark::Camera>()) c->farDistance = clip.farClip;
  });
  CameraDrawDistance = clip.drawDistance;
  // The fog ends just inside the scene cameras' far clip, so the view is never visibly cut.
  if (lark::Atmosphere::fog) {
    float limit = clip.farClip * kFogEndShare;
    if (lark::Atmosphere::fogEnd > limit) {
      lark::Atmosphere::fogEnd = limit;
      lark::Atmosphere::fogStart = std::min(lark::Atmosphere::fogStart, limit * kFogStartShare);
    }
  }
}

void PerformanceManager::UpdateQualitySettings() {
  QualityRow q;
  if (!QualityFor(PerformanceLevel, q)) return;
  lark::Quality::SetLevel(q.preset);
  lark::Runtime::Get().ForEachObject(lark::Inactive::Skip, [&](lark::GameObject& g) {
    for (lark::Terrain* t : g.FindComponents<lark::Terrain>()) {
      if (!t->IsInEffect()) continue;
      if (q.basemapDistance >= 0) t->basemapDistance = q.basemapDistance;
      if (q.treeDistance >= 0) t->treeDistance = q.treeDistance;
      if (q.treeCrossFadeLength >= 0) t->treeCrossFadeLength = q.treeCrossFadeLength;
      if (q.treeBillboardDistance >= 0) t->treeBillboardDistance = q.treeBillboardDistance;
      if (q.treeMaximumFullLODCount >= 0) t->treeMaximumFullLODCount = q.treeMaximumFullLODCount;
    }
  });
}

void PerformanceManager::Describe(lark::ClassBuilder<PerformanceManager>& c) {
  c.Field("PerformanceLevel", &PerformanceManager::PerformanceLevel);
  c.Field("CurrentLevel", &PerformanceManager::CurrentLevel);
  c.Field("MyMissionController", &PerformanceManager::MyMissionController);
  c.Static("CameraDrawDistance", &PerformanceManager::CameraDrawDistance);
  c.Op("UpdateQualitySettings", &PerformanceManager::UpdateQualitySettings);
  c.Op("CameraQualitySettings", &PerformanceManager::CameraQualitySettings);
}

}  // namespace larkspur
