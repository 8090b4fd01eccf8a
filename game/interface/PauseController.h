#pragma once
// Pausing a level: P (or the controller's Guide button) opens the pause panel and stops the
// level's clock, its routines, physics, particles and sounds where they are; Resume (P again,
// Escape, or the panel's button) carries on from exactly there. The panel also leads back to
// the menu. The settings part holds what matters in the middle of a drive: whether losing the
// window's focus pauses, and the driving hints again. When "PauseOnFocusLoss" is 1 the level pauses as the window loses
// focus and stays paused until the player resumes.
#include "core/Attributes.h"
#include "core/GameObject.h"
#include "ui/Toggle.h"

namespace larkspur {

class DrivingHints;
class GUIController;

class PauseController : public lark::Component {
  LARK_CLASS(PauseController)
 public:
  lark::Ref<GUIController> MyGUIController;
  lark::Ref<lark::GameObject> PausePanel;    // the backdrop with the panel (hidden while playing)
  lark::Ref<lark::GameObject> ButtonsPart;   // resume, options, back to the menu
  lark::Ref<lark::GameObject> SettingsPart;  // in their place after Options
  lark::Ref<lark::ui::Toggle> PauseOnFocusLoss;
  lark::Ref<DrivingHints> Hints;  // the level's driving hints, shown again from the panel
  bool Paused = false;

  void Pause();
  void Resume();
  void TogglePause();
  void ToggleSettings();
  void ShowHints();
  // Resumes, then leaves for the menu as the interface's menu button does.
  void BackToMenu();
  // Writes the panel's settings to the store and applies them.
  void ApplySettings();

  // Whether a level is paused now (the interface ignores driving input meanwhile).
  static bool AnyPaused();
  // Paused, or resumed in this frame: the frame's keys were the pause panel's.
  static bool HoldsInput();

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void FocusChanged(bool focused);
  float scaleBefore_ = 1.0f;
  bool audioWasPaused_ = false;
  bool readingSettings_ = false;
};

}  // namespace larkspur
