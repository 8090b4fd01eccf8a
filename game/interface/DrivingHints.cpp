#include "interface/DrivingHints.h"

#include "core/Runtime.h"
#include "foundation/SceneCatalogue.h"
#include "input/Input.h"
#include "interface/GUIController.h"
#include "store/SettingsStore.h"
#include "text/Localization.h"

namespace larkspur {

namespace {
constexpr const char* kShownKey = "DrivingHintsShown";

bool AnyPress() {
  using lark::Input;
  if (Input::AnyKeyWentDown() || Input::MouseButtonWentDown(0) || Input::MouseButtonWentDown(1)) return true;
  for (const lark::Touch& t : Input::touches()) {
    if (t.stage == lark::TouchStage::Down) return true;
  }
  for (const char* b : {"Fire1", "Fire2", "Fire3", "Fire4", "Fire7", "Fire9", "Pause"}) {
    if (Input::ButtonWentDown(b)) return true;
  }
  return false;
}
}  // namespace

void DrivingHints::ShowAgain() {
  lark::SettingsStore::DeleteKey(kShownKey);
  lark::SettingsStore::Save();
}

void DrivingHints::Start() {
  if (HintsPanel) HintsPanel->SetActiveFlag(false);
  Showing = false;
  if (AlwaysShow) return;
  if (!MyGUIController) return;
  if (lark::Runtime::Get().activeScene().name() == scenes::TrainChooser) return;
  if (lark::SettingsStore::GetInt(kShownKey) == 1) return;
  Show();
}

void DrivingHints::Show() {
  if (!HintsPanel) return;
  if (SpeedHint) {
    // Outside a level the hints name the lever, the layout a new player drives with.
    const bool lever = !MyGUIController ||
                       (MyGUIController->SpeedSlider && MyGUIController->SpeedSlider->gameObject().IsActiveInTree());
    SpeedHint->SetText(lark::Localize(lever ? "Hints.SpeedLever" : "Hints.SpeedButtons"));
  }
  HintsPanel->SetActiveFlag(true);
  Showing = true;
  shownFrames_ = 0;
}

bool DrivingHints::JustDismissed() const { return dismissedFrame_ == lark::Runtime::Get().FrameNumber(); }

void DrivingHints::Dismiss() {
  if (!Showing) return;
  dismissedFrame_ = lark::Runtime::Get().FrameNumber();
  if (HintsPanel) HintsPanel->SetActiveFlag(false);
  Showing = false;
  if (!AlwaysShow) {
    lark::SettingsStore::SetInt(kShownKey, 1);
    lark::SettingsStore::Save();
  }
}

void DrivingHints::Update() {
  if (!Showing) return;
  // The press that brought the hints up (the start of the level, a button) does not close them.
  if (++shownFrames_ <= 1) return;
  if (AnyPress()) Dismiss();
}

void DrivingHints::Describe(lark::ClassBuilder<DrivingHints>& c) {
  c.Field("MyGUIController", &DrivingHints::MyGUIController);
  c.Field("HintsPanel", &DrivingHints::HintsPanel);
  c.Field("SpeedHint", &DrivingHints::SpeedHint);
  c.Field("AlwaysShow", &DrivingHints::AlwaysShow);
  c.Field("Showing", &DrivingHints::Showing);
  c.Op("Show", &DrivingHints::Show);
  c.Op("Dismiss", &DrivingHints::Dismiss);
  c.StaticOp("ShowAgain", &DrivingHints::ShowAgain);
}

}  // namespace larkspur
