#include "world/SceneryCulling.h"

#include <glm/geometric.hpp>

#include "core/Device.h"
#include "core/Log.h"
#include "core/Runtime.h"
#include "foundation/SceneContract.h"
#include "foundation/StoredKeys.h"
#include "physics/Collider.h"
#include "render/MeshInstancer.h"
#include "render/MeshRenderer.h"
#include "render/SkinnedMeshRenderer.h"
#include "spline/TrackSpline.h"
#include "store/SettingsStore.h"

namespace larkspur {

namespace {
constexpr const char* kVeryHigh = "Very High";
constexpr float kCullPassSeconds = 3.0f;
// Devices this small keep a shorter distance instead of never culling.
constexpr int kSmallDeviceMB = 512;
constexpr float kSmallDeviceShare = 1.0f / 1.5f;

lark::GameObject* TaggedPlayer() { return lark::Runtime::Get().FindTagged(tags::Player); }
}  // namespace

std::string StoredPerformanceLevel() {
  std::string level = lark::SettingsStore::HasKey(keys::PerformanceLevel)
                          ? lark::SettingsStore::GetString(keys::PerformanceLevel)
                          : std::string();
  return level.empty() ? "Medium" : level;
}

void SetDrawnAndSolid(lark::GameObject& root, bool on) {
  for (auto* r : root.FindAllInTree<lark::MeshRenderer>(lark::Inactive::Include)) r->SetEnabled(on);
  for (auto* r : root.FindAllInTree<lark::SkinnedMeshRenderer>(lark::Inactive::Include)) r->SetEnabled(on);
  for (auto* r : root.FindAllInTree<lark::MeshInstancer>(lark::Inactive::Include)) r->SetEnabled(on);
  for (auto* c : root.FindAllInTree<lark::Collider>(lark::Inactive::Include)) c->SetEnabled(on);
}

// ------------------------------------------------------------------------ QualityCull

bool QualityCull::RemovesOn(const std::string& level, int memoryMB) {
  return level == "Very Low" || level == "Low" || (level == "Medium" && memoryMB < 2048);
}

void QualityCull::Start() { PerformanceLevel = StoredPerformanceLevel(); }

void QualityCull::Update() {
  if (!RemovesOn(PerformanceLevel, lark::Device::MemoryMB())) {
    SetEnabled(false);
    return;
  }
  // Whole groups go rather than hide: their memory is freed.
  const auto& children = gameObject().transform.children();
  if (children.empty()) {
    lark::Runtime::Get().Destroy(gameObject());
    return;
  }
  for (auto* child : std::vector<lark::Transform*>(children)) lark::Runtime::Get().Destroy(child->gameObject());
}

void QualityCull::Describe(lark::ClassBuilder<QualityCull>& c) {
  c.Field("PerformanceLevel", &QualityCull::PerformanceLevel);
}

// ----------------------------------------------------------------------- DistanceCull

void DistanceCull::Start() {
  if (StoredPerformanceLevel() == kVeryHigh) CullDistance *= 2.0f;
  lark::Camera::switchedOn.Add(*this, [this](lark::Camera& camera) { OnCameraChanged(camera); });
  Player = TaggedPlayer();
  CurrentCamera = lark::Camera::Primary();
  hadCamera_ = CurrentCamera.Get() != nullptr;
}

void DistanceCull::Update() {
  if (!isRunning) StartRoutine(PerformDistanceCull());
}

void DistanceCull::OnDisable() {
  // Its routine stops with the object: the next frame on starts a new one.
  isRunning = false;
}

lark::Routine DistanceCull::PerformDistanceCull() {
  isRunning = true;
  if (!hadCamera_) {
    CurrentCamera = lark::Camera::Primary();
    hadCamera_ = CurrentCamera.Get() != nullptr;
  }
  DistanceCullLoop();
  co_await lark::Wait(kCullPassSeconds);
  isRunning = false;
}

void DistanceCull::OnCameraChanged(lark::Camera& camera) {
  if (!IsInEffect() || !camera.IsAlive()) return;
  CurrentCamera = &camera;
  hadCamera_ = true;
  DistanceCullLoop();
}

void DistanceCull::DistanceCullLoop() {
  try {
    if (!hadCamera_) return;
    glm::vec3 from;
    if (CurrentCamera) {
      from = CurrentCamera->transform().position();
    } else if (Player) {
      from = Player->transform.position();
    } else {
      return;
    }
    for (auto* child : gameObject().transform.children()) {
      lark::GameObject& g = child->gameObject();
      bool near = glm::distance(from, child->position()) <= CullDistance;
      if (g.ActiveFlag() != near) g.SetActiveFlag(near);
    }
  } catch (const std::exception& e) {
    lark::Log::Info(std::string("DistanceCullLoop: ") + e.what());
  }
}

void DistanceCull::Describe(lark::ClassBuilder<DistanceCull>& c) {
  c.Field("CullDistance", &DistanceCull::CullDistance);
  c.Field("Player", &DistanceCull::Player);
  c.Field("CurrentCamera", &DistanceCull::CurrentCamera);
  c.Field("isRunning", &DistanceCull::isRunning);
  c.Op("DistanceCullLoop", &DistanceCull::DistanceCullLoop);
}

// ------------------------------------------------------------------- DistanceRenderer

void DistanceRenderer::Start() {
  Player = TaggedPlayer();
  if (lark::Device::MemoryMB() <= kSmallDeviceMB) CullDistance *= kSmallDeviceShare;
}

void DistanceRenderer::Update() {
  lark::GameObject* from = Player.Get();
  if (StationCamera && StationCamera->IsInEffect()) from = &StationCamera->gameObject();
  if (!from) return;
  const lark::GameObject& point = MyPosition ? *MyPosition : gameObject();
  bool beyond = glm::distance(from->transform.position(), point.transform.position()) > CullDistance;
  if (beyond == isCulled) return;
  isCulled = beyond;
  SetDrawnAndSolid(gameObject(), !beyond);
}

void DistanceRenderer::Describe(lark::ClassBuilder<DistanceRenderer>& c) {
  c.Field("CullDistance", &DistanceRenderer::CullDistance);
  c.Field("MyPosition", &DistanceRenderer::MyPosition);
  c.Field("StationCamera", &DistanceRenderer::StationCamera);
  c.Field("Player", &DistanceRenderer::Player);
  c.Field("isCulled", &DistanceRenderer::isCulled);
}

// -------------------------------------------------------------------------- TrackCull

std::vector<bool> TrackCull::PiecesShownAt(float f) {
  if (f < 0.2f) return {true, false, false, true};
  if (f < 0.45f) return {true, true, false, false};
  if (f < 0.7f) return {false, true, true, false};
  return {true, false, false, true};
}

void TrackCull::Update() {
  if (!TrackFollower || !TrackFollower->spline()) return;
  float position = TrackFollower->absolutePosition();
  if (position <= 0.0f) return;
  float f = TrackFollower->spline()->DistanceToRelative(position);
  int row = f < 0.2f ? 0 : f < 0.45f ? 1 : f < 0.7f ? 2 : 3;
  if (row == shownRow_) return;  // renderers are switched on a change only
  shownRow_ = row;
  std::vector<bool> shown = PiecesShownAt(f);
  for (std::size_t i = 0; i < Tracks.size() && i < shown.size(); ++i) {
    if (!Tracks[i]) continue;
    for (auto* r : Tracks[i]->FindAllInTree<lark::MeshRenderer>(lark::Inactive::Include)) r->SetEnabled(shown[i]);
  }
}

void TrackCull::Describe(lark::ClassBuilder<TrackCull>& c) {
  c.Field("Tracks", &TrackCull::Tracks);
  c.Field("TrackFollower", &TrackCull::TrackFollower);
}

// ------------------------------------------------------------------- DisableWhenClose

void DisableWhenClose::Update() {
  if (!Player) return;
  glm::vec3 player = Player->transform.position();
  for (auto* child : gameObject().transform.children()) {
    bool on = glm::distance(player, child->position()) >= CullDistance;
    if (child->gameObject().ActiveFlag() != on) child->gameObject().SetActiveFlag(on);
  }
}

void DisableWhenClose::Describe(lark::ClassBuilder<DisableWhenClose>& c) {
  c.Field("CullDistance", &DisableWhenClose::CullDistance);
  c.Field("Player", &DisableWhenClose::Player);
}

}  // namespace larkspur
