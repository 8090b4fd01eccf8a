#pragma once
// The player's own totals on the leaderboards screen, from the device: achievement points,
// distance and crashes. Distance reads "Distance:10 km", or in imperial units the kilometres
// x 0.621371 truncated ("Distance:6 mi").
#include <cstdint>
#include <string>

#include "core/Attributes.h"
#include "ui/Text.h"

namespace larkspur {

class ShowScore : public lark::Component {
  LARK_CLASS(ShowScore)
 public:
  std::int32_t AchievementScore = 0, CrashesScore = 0, DistanceTraveled = 0;
  lark::Ref<lark::ui::Text> ScoreText, CrashesText, DistanceText;
  bool Metric = true;

  // "Distance:10 km" / "Distance:6 mi" with the localized "Menu.Distance".
  static std::string DistanceLine(std::int32_t kilometres, bool metric);
  static std::string CrashesLine(std::int32_t crashes);
  // Metric unless "Metric" holds another text than "True".
  static bool StoredMetric();

  void Start() override;
  void OnInterface() override;
};

}  // namespace larkspur
