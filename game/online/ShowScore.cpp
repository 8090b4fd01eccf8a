/*
 * Shows three totals kept on the device. Start copies them into fields and OnInterface rewrites
 * the labels; the points label is the exception, as it reads AchievementStatus::TotalPoints
 * directly and so follows changes, while distance and crashes keep their values from Start. The
 * static line builders are shared with DeviceScoresPanel, so both panels word distance and crashes
 * alike.
 */
#include "online/ShowScore.h"

#include "core/Saturate.h"
#include "foundation/StoredKeys.h"
#include "progress/AchievementStatus.h"
#include "services/GameServices.h"
#include "store/SettingsStore.h"
#include "text/Localization.h"

namespace larkspur {

// SaturatedInt32 drops the fraction after the conversion: 100 km gives 62.1371 and reads "62 mi".
std::string ShowScore::DistanceLine(std::int32_t kilometres, bool metric) {
  std::string amount =
      metric ? std::to_string(kilometres) + " km" : std::to_string(lark::SaturatedInt32(kilometres * 0.621371)) + " mi";
  return lark::Localize("Menu.Distance") + ":" + amount;
}

std::string ShowScore::CrashesLine(std::int32_t crashes) {
  return lark::Localize("Menu.Crashes") + ":" + std::to_string(crashes);
}

bool ShowScore::StoredMetric() {
  // A missing key means metric; a stored text has to equal TrueText exactly.
  return !lark::SettingsStore::HasKey(keys::Metric) || lark::SettingsStore::GetString(keys::Metric) == TrueText;
}

void ShowScore::Start() {
  // A scripted headless run leaves the catalogue as it is: the screen's online side is idle.
  if (!AchievementStatus::Initiated && !lark::services::GameServices::Get().IsHeld())
    AchievementStatus::InitiateAchievements();
  AchievementScore = lark::SaturatedInt32(static_cast<double>(AchievementStatus::TotalPoints));
  CrashesScore = lark::SettingsStore::GetInt(keys::Crashes);
  DistanceTraveled = lark::SettingsStore::GetInt(keys::DistanceTraveled);
  Metric = StoredMetric();
}

void ShowScore::OnInterface() {
  if (ScoreText.IsPresent()) ScoreText->SetText(std::to_string(AchievementStatus::TotalPoints));
  if (DistanceText.IsPresent()) DistanceText->SetText(DistanceLine(DistanceTraveled, Metric));
  if (CrashesText.IsPresent()) CrashesText->SetText(CrashesLine(CrashesScore));
}

void ShowScore::Describe(lark::ClassBuilder<ShowScore>& c) {
  c.Field("AchievementScore", &ShowScore::AchievementScore);
  c.Field("CrashesScore", &ShowScore::CrashesScore);
  c.Field("DistanceTraveled", &ShowScore::DistanceTraveled);
  c.Field("ScoreText", &ShowScore::ScoreText);
  c.Field("CrashesText", &ShowScore::CrashesText);
  c.Field("DistanceText", &ShowScore::DistanceText);
  c.Field("Metric", &ShowScore::Metric);
}

}  // namespace larkspur
