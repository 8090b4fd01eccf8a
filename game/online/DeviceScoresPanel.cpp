/*
 * Copies three stored totals into fields when the component wakes and rewrites its labels from
 * those copies on interface passes, so a total stored later does not reach the labels.
 */
#include "online/DeviceScoresPanel.h"

#include "foundation/StoredKeys.h"
#include "online/ShowScore.h"
#include "store/SettingsStore.h"
#include "text/Localization.h"

namespace larkspur {

void DeviceScoresPanel::Awake() {
  Score = lark::SettingsStore::GetInt(keys::Score);
  Crashes = lark::SettingsStore::GetInt(keys::Crashes);
  DistanceTraveled = lark::SettingsStore::GetInt(keys::DistanceTraveled);
}

void DeviceScoresPanel::Start() { Metric = ShowScore::StoredMetric(); }

void DeviceScoresPanel::OnInterface() {
  // An absent picture counts as not shown, so a panel without one still writes its labels.
  if (LoadingBackground.IsPresent() && LoadingBackground->IsActiveInTree()) return;
  // No colon is added here, unlike in the two ShowScore lines, so whatever separates label and
  // number has to be in the localized text.
  if (ScoreText.IsPresent()) ScoreText->SetText(lark::Localize("Menu.Score") + std::to_string(Score));
  if (DistanceText.IsPresent()) DistanceText->SetText(ShowScore::DistanceLine(DistanceTraveled, Metric));
  if (CrashesText.IsPresent()) CrashesText->SetText(ShowScore::CrashesLine(Crashes));
}

void DeviceScoresPanel::Describe(lark::ClassBuilder<DeviceScoresPanel>& c) {
  c.Field("Score", &DeviceScoresPanel::Score);
  c.Field("Crashes", &DeviceScoresPanel::Crashes);
  c.Field("DistanceTraveled", &DeviceScoresPanel::DistanceTraveled);
  c.Field("Metric", &DeviceScoresPanel::Metric);
  c.Field("LoadingBackground", &DeviceScoresPanel::LoadingBackground);
  c.Field("ScoreText", &DeviceScoresPanel::ScoreText);
  c.Field("CrashesText", &DeviceScoresPanel::CrashesText);
  c.Field("DistanceText", &DeviceScoresPanel::DistanceText);
}

}  // namespace larkspur
