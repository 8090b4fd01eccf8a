#pragma once
// Submits the player's three lifetime totals (achievement points, crashes, kilometres) to the
// online leaderboards once per run, after the run's first anonymous sign-in. It shows nothing
// and acts when created:
//   totals read -> services started -> signed-in handler subscribed -> sign-in requested
//   signed in and authorized -> "Reporting Scores" -> achievements, crashes, distance, one
//   after another; a failed submission stops the ones after it.
// A reporter that finds the run already signed in submits nothing. The handler keeps its own
// copy of the totals, so it stays valid after the reporter's scene has gone.
#include <cstdint>

#include "core/Attributes.h"

namespace larkspur {

class LeaderboardReporter : public lark::Component {
  LARK_CLASS(LeaderboardReporter)
 public:
  static constexpr const char* AchievementLeaderboardId = "LarkspurAchievements";
  static constexpr const char* CrashesLeaderboardId = "LarkspurCrashes";
  static constexpr const char* DistanceLeaderboardId = "LarkspurDistance";

  std::int32_t AchievementScore = 0;  // the registry's TotalPoints when created
  std::int32_t CrashesScore = 0;      // stored "Crashes"
  std::int32_t DistanceTraveled = 0;  // stored "DistanceTraveled", whole kilometres

  // Reads the three totals (builds the achievement catalogue first when needed).
  void GetCurrentScore();

  void Awake() override;

 private:
  void SignInAnonymously();
};

}  // namespace larkspur
