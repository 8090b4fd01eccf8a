#pragma once
// Quality presets 0 (fastest) to 4 (best), switchable while the game runs. Setting the
// level that is already active changes nothing; a new level takes effect from the next
// frame (shadow map and multisampling buffers are rebuilt only when their size changes).
#include <string>
#include <vector>

#include "core/Attributes.h"
#include "core/Notification.h"

namespace lark {

// Whether a level change may rebuild the multisampling buffers now.
enum class Multisampling { Rebuild, Keep };

struct QualityPreset {
  std::string name;
  bool shadows = true;
  int shadowMapSize = 2048;     // texels per side
  float shadowDistance = 120;   // world units from the camera that get shadows
  int msaa = 0;                 // samples per pixel (0 or 1: none)
  float particleBudget = 1.0f;  // fraction of each particle system's maximum that may live
  int pixelLights = 8;          // point and spot lights per frame
  float renderScale = 1.0f;     // the world drawn at this share of the window's size (the interface at full size)
};

class Quality {
  LARK_STATIC_CLASS(Quality)
 public:
  static int CurrentLevel();
  // Clamped to 0..4. `Multisampling::Keep` holds the current multisampling until a later
  // call with `Rebuild` (avoids a buffer rebuild mid-scene).
  static void SetLevel(int level, Multisampling multisampling = Multisampling::Rebuild);
  static const QualityPreset& current();
  static const std::vector<QualityPreset>& presets();
  // Multisampling actually in use (may lag behind the preset, see above).
  static int activeMsaa();
  // Raised with the new level after it changed.
  static inline Notification<int> changed;
};

}  // namespace lark
