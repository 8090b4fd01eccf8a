/*
 * Polls the shared achievement list each frame and announces entries not yet marked Reported in a
 * box that a timed routine hides again. The mark is set and saved along with the announcement,
 * which keeps later frames from repeating it.
 */
#include "progress/AchievementMessage.h"

#include <string>

#include "core/Log.h"
#include "progress/AchievementStatus.h"

namespace larkspur {

void AchievementMessage::Awake() {
  if (MessageBox) MessageBox->SetActiveFlag(false);
  Showing = false;
}

void AchievementMessage::Update() {
  lark::Guarded("Exception in AchievementMessage Update: ", [&] {
    if (!AchievementStatus::Initiated) AchievementStatus::InitiateAchievements();
    // Without a mission message to ask, nothing is announced and no entry is marked.
    if (!MyMissionMessage) return;
    // Every waiting achievement is marked in this frame; the box keeps the last one's text,
    // and each announcement runs its own timer (the first to end hides the box).
    for (Achievement& a : AchievementStatus::AchievementList) {
      // While a mission message is showing the entry stays unmarked, so a later frame picks it up.
      if (a.Reported || MyMissionMessage->IsShowing()) continue;
      if (MessageBox) MessageBox->SetActiveFlag(true);
      a.Reported = true;
      if (AchievementTitle) AchievementTitle->SetText(a.AchievementTitle);
      if (AchievementValue) AchievementValue->SetText(std::to_string(a.AchievementValue));
      if (AchievementDescription) AchievementDescription->SetText(a.AchievementDescription);
      Showing = true;
      // Comes after the mark is set, so the list already carries it when it is saved.
      AchievementStatus::SaveAchievements();
      StartRoutine(HideLater());
    }
  });
}

lark::Routine AchievementMessage::HideLater() {
  co_await lark::Wait(kShowSeconds);
  if (MessageBox) MessageBox->SetActiveFlag(false);
  Showing = false;
}

void AchievementMessage::Describe(lark::ClassBuilder<AchievementMessage>& c) {
  c.Field("MessageBox", &AchievementMessage::MessageBox);
  c.Field("AchievementTitle", &AchievementMessage::AchievementTitle);
  c.Field("AchievementValue", &AchievementMessage::AchievementValue);
  c.Field("AchievementDescription", &AchievementMessage::AchievementDescription);
  c.Field("Showing", &AchievementMessage::Showing);
  c.Field("MyMissionMessage", &AchievementMessage::MyMissionMessage);
}

}  // namespace larkspur
