#include "interface/PauseController.h"

#include "app/Application.h"
#include "audio/Audio.h"
#include "core/Log.h"
#include "core/Runtime.h"
#include "input/Input.h"
#include "interface/DrivingHints.h"
#include "interface/GUIController.h"
#include "store/SettingsStore.h"
#include "world/PauseState.h"

namespace larkspur {

namespace {
constexpr const char* kPauseButton = "Pause";  // P, the Pause key, the controller's Guide button
constexpr const char* kPauseOnFocusLoss = "PauseOnFocusLoss";
PauseController* g_paused = nullptr;  // the controller holding the level paused, if any

// The options' setting: "True" or "False"; absent is off on a PC (the options screen writes it).
bool PauseOnFocusLossStored() {
  return lark::SettingsStore::HasKey(kPauseOnFocusLoss) && lark::SettingsStore::GetString(kPauseOnFocusLoss) == "True";
}
}  // namespace

bool PauseController::AnyPaused() { return g_paused != nullptr; }
bool PauseController::HoldsInput() { return PauseState::HoldsInput(); }

void PauseController::Start() {
  if (PausePanel) PausePanel->SetActiveFlag(false);
  if (SettingsPart) SettingsPart->SetActiveFlag(false);
  lark::Application::focusChanged.Add(*this, [this](bool focused) { FocusChanged(focused); });
  if (PauseOnFocusLoss) {
    PauseOnFocusLoss->onValueChanged.Add(*this, [this](bool) {
      if (!readingSettings_) ApplySettings();
    });
  }
}

void PauseController::Update() {
  const bool pressed = lark::Input::ButtonWentDown(kPauseButton);
  if (Paused) {
    if (Hints && (Hints->Showing || Hints->JustDismissed())) return;  // the press goes to the hints
    if (pressed || lark::Input::KeyWentDown("escape")) Resume();
    return;
  }
  if (pressed) Pause();
}

void PauseController::FocusChanged(bool focused) {
  if (!focused && !Paused && PauseOnFocusLossStored()) Pause();
}

void PauseController::Pause() {
  if (Paused || (g_paused && g_paused != this)) return;
  lark::Runtime& rt = lark::Runtime::Get();
  scaleBefore_ = rt.TimeScale() > 0.0f ? rt.TimeScale() : 1.0f;
  rt.SetTimeScale(0.0f);
  audioWasPaused_ = lark::Audio::paused();
  if (!audioWasPaused_) lark::Audio::PauseAll();
  Paused = true;
  g_paused = this;
  PauseState::paused = true;
  if (PausePanel) PausePanel->SetActiveFlag(true);
  if (SettingsPart) SettingsPart->SetActiveFlag(false);
  if (ButtonsPart) ButtonsPart->SetActiveFlag(true);
  if (PauseOnFocusLoss) {
    readingSettings_ = true;
    PauseOnFocusLoss->SetOn(PauseOnFocusLossStored());
    readingSettings_ = false;
  }
  lark::Log::Info("Paused");
}

void PauseController::Resume() {
  if (!Paused) return;
  lark::Runtime::Get().SetTimeScale(scaleBefore_);
  if (!audioWasPaused_) lark::Audio::ResumeAll();
  Paused = false;
  if (g_paused == this) g_paused = nullptr;
  PauseState::paused = false;
  PauseState::resumedFrame = lark::Runtime::Get().FrameNumber();
  if (PausePanel) PausePanel->SetActiveFlag(false);
  lark::Log::Info("Resumed");
}

void PauseController::TogglePause() { Paused ? Resume() : Pause(); }

void PauseController::ToggleSettings() {
  const bool settings = !(SettingsPart && SettingsPart->ActiveFlag());
  if (SettingsPart) SettingsPart->SetActiveFlag(settings);
  if (ButtonsPart) ButtonsPart->SetActiveFlag(!settings);
}

void PauseController::ApplySettings() {
  if (PauseOnFocusLoss) lark::SettingsStore::SetString(kPauseOnFocusLoss, PauseOnFocusLoss->IsOn() ? "True" : "False");
  lark::SettingsStore::Save();
}

void PauseController::ShowHints() {
  if (Hints) Hints->Show();
}

void PauseController::BackToMenu() {
  Resume();
  if (MyGUIController) MyGUIController->BackToMenu();
}

void PauseController::OnEnable() { ++PauseState::panels; }

// A paused level that goes away (back to the menu, a scene change) leaves the clock running.
void PauseController::OnDisable() {
  --PauseState::panels;
  Resume();
}

void PauseController::Describe(lark::ClassBuilder<PauseController>& c) {
  c.Field("MyGUIController", &PauseController::MyGUIController);
  c.Field("PausePanel", &PauseController::PausePanel);
  c.Field("ButtonsPart", &PauseController::ButtonsPart);
  c.Field("SettingsPart", &PauseController::SettingsPart);
  c.Field("PauseOnFocusLoss", &PauseController::PauseOnFocusLoss);
  c.Field("Paused", &PauseController::Paused);
  c.Op("Pause", &PauseController::Pause);
  c.Op("Resume", &PauseController::Resume);
  c.Op("TogglePause", &PauseController::TogglePause);
  c.Op("ToggleSettings", &PauseController::ToggleSettings);
  c.Op("BackToMenu", &PauseController::BackToMenu);
  c.Field("Hints", &PauseController::Hints);
  c.Op("ShowHints", &PauseController::ShowHints);
}

}  // namespace larkspur
