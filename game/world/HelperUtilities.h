#pragma once
// Scene-name tests, the mission unlock of engines 80, 81 and 82, the performance levels.
#include <string>
#include <vector>

#include "core/Attributes.h"

namespace larkspur {

class HelperUtilities {
  LARK_STATIC_CLASS(HelperUtilities)
  static const std::vector<std::string> MenuScenes;

  static bool isMenuScene(const std::string& sceneName);
  // Levels in which the player may switch tracks.
  static bool IsTrackSwitchable(const std::string& levelName);
  // False for engine 80 with 9 or fewer completed missions, 81 with fewer than 20, 82 with
  // fewer than 30; true otherwise.
  static bool CheckUnlockedEngine(std::int32_t missionsCompleted, std::int32_t selectedEngine);
  // True for "High" and "Very High".
  static bool isHighQuality(const std::string& level);
  // 0 "Very Low", 1 "Low", 2 "Medium", 3 "High", 4 "Very High"; any other index "Medium".
  static std::string NormalizePerformanceLevel(std::int32_t index);
};

}  // namespace larkspur
