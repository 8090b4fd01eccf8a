#pragma once
// The options screen's sound, display and controls panels, beside the game options of
// OptionsController: master, music and effects volume, window or fullscreen and the window
// size, vsync, a frame-rate cap, the interface size, pausing in the background, and the
// driving controls (every action with its key and controller binding).
//
// Rebinding: `RebindKey(action)` or `RebindPad(action)` waits for the next key or controller
// input (Escape cancels a key, Cancel a controller wait). A key or input another action
// already uses is refused and the message names that action; an accepted binding is stored
// at once. `ResetControls()` brings back every default. Settings are stored and applied to
// the whole game as soon as they change; the options screen saves the store every frame.
#include <string>
#include <vector>

#include "core/Attributes.h"
#include "ui/Button.h"
#include "ui/Dropdown.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "ui/Toggle.h"

namespace larkspur {

class PlayerOptionsController : public lark::Component {
  LARK_CLASS(PlayerOptionsController)

 public:
  lark::Ref<lark::ui::Slider> MasterVolumeSlider, MusicVolumeSlider, EffectsVolumeSlider;  // 0..100
  lark::Ref<lark::ui::Dropdown> WindowDropdown;      // 0 fullscreen, 1 a window as it is, then sizes
  lark::Ref<lark::ui::Dropdown> FrameCapDropdown;    // PlayerSettings::kFrameCaps
  lark::Ref<lark::ui::Slider> InterfaceScaleSlider;  // 75..150 percent
  lark::Ref<lark::ui::Toggle> VSyncToggle, PauseToggle;
  // One row per driving action, in the bindings' order: its label and the captions of its
  // key and controller buttons.
  std::vector<lark::Ref<lark::ui::Text>> ActionLabels, KeyCaptions, PadCaptions;
  lark::Ref<lark::ui::Text> ControlsMessage;  // the rebinding prompt, a refusal, a reset
  // The screen's panels (game options, sound and display, controls) and their tab buttons:
  // one panel shows at a time.
  std::vector<lark::Ref<lark::GameObject>> Panels;
  std::vector<lark::Ref<lark::ui::Button>> Tabs;

  // The action waiting for its new binding (empty: none) and on which device.
  std::string RebindingAction;
  bool RebindingPad = false;

  void RebindKey(const std::string& action);
  void RebindPad(const std::string& action);
  void CancelRebind();
  void ShowPanel(int index);
  void ResetControls();
  // Fills every caption and value from the bindings and the stored settings.
  void Refresh();

  void Start() override;
  void Update() override;

  // Text of an options key: the language files' text, else the built-in English.
  static std::string Text(const std::string& key);
  // What a binding shows: "Left Ctrl / Right Ctrl", "Fire3", "-" for none.
  static std::string BindingCaption(const std::vector<std::string>& inputs);

 private:
  void BeginRebind(const std::string& action, bool pad);
  void Finish(const std::string& input);
  void Say(const std::string& text);
  void StoreAndApply();
  void Listen();
  bool refreshing_ = false;
  long long startFrame_ = -1;  // the press that started a rebinding is not its answer
};

}  // namespace larkspur
