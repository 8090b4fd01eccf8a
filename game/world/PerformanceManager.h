#pragma once
// Applies the stored performance level ("PerformanceLevel": "Very Low" .. "Very High",
// empty meaning "Medium") to a scene when it starts: the cameras' far clip and the draw
// distance the camera modes give every camera they switch to, the engine's quality preset,
// the terrains' distances. A level's missions are switched off here at start; the mission
// controller starts its mission in its first frame step, so this switch-off wins whatever
// order the starts run in.
#include <string>

#include "core/Attributes.h"
#include "core/Component.h"

namespace larkspur {

// One row of the far-clip table: the cameras' far clip and the camera modes' draw distance.
struct FarClip {
  float farClip = 0.0f;
  float drawDistance = 0.0f;
};

// One row of the quality table; a negative distance or limit leaves the terrain's value.
struct QualityRow {
  int preset = 2;
  float basemapDistance = -1.0f;
  float treeDistance = -1.0f;
  float treeCrossFadeLength = -1.0f;
  float treeBillboardDistance = -1.0f;
  int treeMaximumFullLODCount = -1;
};

class PerformanceManager : public lark::Component {
  LARK_CLASS(PerformanceManager)
 public:
  std::string PerformanceLevel;
  std::string CurrentLevel;
  lark::Ref<lark::Component> MyMissionController;  // the level's MissionController, may be absent
  // The far clip the camera modes give every camera they switch to (0: leave the camera's).
  static float CameraDrawDistance;

  void UpdateQualitySettings();
  void CameraQualitySettings();

  // The tables, by level and scene name; false for a level name outside them.
  static bool FarClipFor(const std::string& level, const std::string& scene, FarClip& out);
  static bool QualityFor(const std::string& level, QualityRow& out);

  void Start() override;
};

}  // namespace larkspur
