#include "consist/CoupleController.h"

#include "core/Log.h"
#include "core/Runtime.h"
#include "foundation/SceneCatalogue.h"
#include "progress/AchievementStatus.h"

namespace larkspur {

void CoupleController::Start() {
  lark::Guarded("Exception in CoupleController Start: ", [&] {
    // Those levels have nothing to uncouple.
    const std::string& level = lark::Runtime::Get().activeScene().name();
    if (level == scenes::Subway || level == scenes::KidsScene) {
      for (auto* button : {CoupleButton.Get(), CoupleButtonOldInterface.Get()}) {
        if (button) button->gameObject().SetActiveFlag(false);
      }
    }
  });
}

void CoupleController::Update() { ShowLockIcon(); }

void CoupleController::ShowLockIcon() {
  const std::string& icon = CoupleLocked ? CoupleSprite : DeCoupleSprite;
  for (auto* button : {CoupleButton.Get(), CoupleButtonOldInterface.Get()}) {
    if (button && button->Icon != icon) button->SetIcon(icon);
  }
}

void CoupleController::ToggleCouple() {
  CoupleLocked = !CoupleLocked;
  PlayCoupleSound();
  AchievementStatus::EarnAchievements("Decoupler");
}

void CoupleController::DeCouple() {
  CoupleLocked = false;
  PlayCoupleSound();
}

void CoupleController::BackCouple(bool achievement) {
  IsFrontCoupled = false;
  IsBackCoupled = true;
  if (achievement) BackCoupleAchievement();
  PlayCoupleSound();
}

void CoupleController::BackCoupleAchievement() {
  ++AchievementStatus::BackCoupleCount;
  AchievementStatus::EarnAchievements("Backcoupler");
  if (AchievementStatus::BackCoupleCount > 24) AchievementStatus::EarnAchievements("Back Couple Master");
}

void CoupleController::PlayCoupleSound() {
  if (CouplekSoundSource) CouplekSoundSource->Play();
}

void CoupleController::Describe(lark::ClassBuilder<CoupleController>& c) {
  c.Field("CoupleSprite", &CoupleController::CoupleSprite);
  c.Field("DeCoupleSprite", &CoupleController::DeCoupleSprite);
  c.Field("CoupleButton", &CoupleController::CoupleButton);
  c.Field("CoupleButtonOldInterface", &CoupleController::CoupleButtonOldInterface);
  c.Field("IsFrontCoupled", &CoupleController::IsFrontCoupled);
  c.Field("IsBackCoupled", &CoupleController::IsBackCoupled);
  c.Field("IsFlexibleCoupled", &CoupleController::IsFlexibleCoupled);
  c.Field("CoupleLocked", &CoupleController::CoupleLocked);
  c.Field("IsShuntingFrontCoupled", &CoupleController::IsShuntingFrontCoupled);
  c.Field("IsShuntingBackCoupled", &CoupleController::IsShuntingBackCoupled);
  c.Field("CouplekSoundSource", &CoupleController::CouplekSoundSource);
  c.Op("ToggleCouple", &CoupleController::ToggleCouple);
  c.Op("DeCouple", &CoupleController::DeCouple);
  c.Op("BackCouple", &CoupleController::BackCouple);
  c.Op("BackCoupleAchievement", &CoupleController::BackCoupleAchievement);
  c.Op("PlayCoupleSound", &CoupleController::PlayCoupleSound);
}

}  // namespace larkspur
