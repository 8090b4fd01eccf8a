#pragma once
// Small culling components for scenery groups and objects, read against the stored
// performance level when their scene starts:
//   QualityCull       removes a decoration group on weak levels ("Very Low", "Low", and
//                     "Medium" with less than 2048 MB of memory), else switches itself off
//   DistanceCull      shows or hides a group's direct children by their distance from the
//                     camera, one pass every 3 seconds and one at once on a camera change
//   DistanceRenderer  switches an object's renderers and colliders (and those below it) off
//                     beyond its distance from the player, on a change of state only
//   TrackCull         shows the one or two of four track pieces near the train
//   DisableWhenClose  hides a distant-view group's children once the player is close
#include <string>
#include <vector>

#include "core/Attributes.h"
#include "core/Component.h"
#include "core/GameObject.h"
#include "render/Camera.h"
#include "spline/SplineFollower.h"

namespace larkspur {

// The stored level, "Medium" when absent or empty.
std::string StoredPerformanceLevel();
// Switches the renderers and colliders of an object and everything below it.
void SetDrawnAndSolid(lark::GameObject& root, bool on);

class QualityCull : public lark::Component {
  LARK_CLASS(QualityCull)
 public:
  std::string PerformanceLevel;
  // Whether the group goes on this level with this much memory.
  static bool RemovesOn(const std::string& level, int memoryMB);

  void Start() override;
  void Update() override;
};

class DistanceCull : public lark::Component {
  LARK_CLASS(DistanceCull)
 public:
  float CullDistance = 200.0f;
  lark::Ref<lark::GameObject> Player;
  lark::Ref<lark::Camera> CurrentCamera;
  bool isRunning = false;

  void DistanceCullLoop();
  lark::Routine PerformDistanceCull();

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void OnCameraChanged(lark::Camera& camera);
  bool hadCamera_ = false;
};

class DistanceRenderer : public lark::Component {
  LARK_CLASS(DistanceRenderer)
 public:
  float CullDistance = 200.0f;
  lark::Ref<lark::GameObject> MyPosition;  // the reference point; absent: this object
  lark::Ref<lark::Camera> StationCamera;
  lark::Ref<lark::GameObject> Player;
  bool isCulled = false;

  void Start() override;
  void Update() override;
};

class TrackCull : public lark::Component {
  LARK_CLASS(TrackCull)
 public:
  std::vector<lark::Ref<lark::GameObject>> Tracks;  // four pieces
  lark::Ref<lark::SplineFollower> TrackFollower;
  // Which of the four pieces show at relative position f (0..1).
  static std::vector<bool> PiecesShownAt(float f);

  void Update() override;

 private:
  int shownRow_ = -1;
};

class DisableWhenClose : public lark::Component {
  LARK_CLASS(DisableWhenClose)
 public:
  float CullDistance = 200.0f;
  lark::Ref<lark::GameObject> Player;

  void Update() override;
};

}  // namespace larkspur
