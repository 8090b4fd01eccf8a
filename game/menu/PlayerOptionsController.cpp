/*
 * Runs the player's own options: sound, display and the driving controls. A changed slider,
 * drop-down or toggle leads to StoreAndApply, which copies the controls into the stored settings
 * and applies them, while Refresh goes the other way and fills the controls from what is stored.
 * Changing a control is a small state machine: BeginRebind names the action, Update waits for an
 * input on later frames, and Finish tries the binding and reports the result. An empty
 * RebindingAction means that nothing is being waited for.
 */
#include "menu/PlayerOptionsController.h"

#include <cmath>
#include <map>

#include "core/Log.h"
#include "core/Runtime.h"
#include "foundation/DrivingActions.h"
#include "input/Bindings.h"
#include "input/Input.h"
#include "menu/MenuTexts.h"
#include "menu/PlayerSettings.h"
#include "store/SettingsStore.h"
#include "text/Localization.h"

namespace larkspur {

using lark::BindingDevice;
using lark::Bindings;

namespace {

// English for the options keys the language files do not have yet.
const std::map<std::string, std::string>& BuiltInEnglish() {
  // Patterns with "%s" are filled strictly from left to right. "Options.AlreadyUsed" gets the
  // input first and its present user second, so rewording must keep that order.
  static const std::map<std::string, std::string> texts = {
      {"Options.Game", "Game"},
      {"Options.SoundDisplay", "Sound & Display"},
      {"Options.Controls", "Controls"},
      {"Options.MasterVolume", "Master Volume"},
      {"Options.MusicVolume", "Music"},
      {"Options.EffectsVolume", "Effects"},
      {"Options.Window", "Display"},
      {"Options.Fullscreen", "Fullscreen"},
      {"Options.Windowed", "Window"},
      {"Options.VSync", "Vertical Sync"},
      {"Options.FrameCap", "Frame Rate Limit"},
      {"Options.NoFrameCap", "No Limit"},
      {"Options.InterfaceScale", "Interface Size"},
      {"Options.PauseOnFocusLoss", "Pause in Background"},
      {"Options.Keyboard", "Keyboard"},
      {"Options.Controller", "Controller"},
      {"Options.ResetControls", "Reset to Defaults"},
      {"Options.ControlsReset", "Every control is back to its default."},
      {"Options.PressKey", "Press a key for %s (Escape cancels)"},
      {"Options.PressButton", "Press a controller button for %s"},
      {"Options.AlreadyUsed", "%s is already used by %s"},
      {"Options.Bound", "%s: %s"},
      {"Controls.StopStart", "Stop / Start"},
      {"Controls.SpeedUp", "Faster"},
      {"Controls.SlowDown", "Slower"},
      {"Controls.Brake", "Brake"},
      {"Controls.Horn", "Horn"},
      {"Controls.Bell", "Bell"},
      {"Controls.ChangeEngine", "Next Engine"},
      {"Controls.ChangeCars", "Next Cars"},
      {"Controls.ChangeCamera", "Next Camera"},
      {"Controls.Weather", "Weather"},
      {"Controls.Lights", "Lights"},
      {"Controls.DayNight", "Day / Night"},
      {"Controls.Information", "Train Information"},
      {"Controls.Menu", "Back to Menu"},
      {"Controls.Escape", "Back to Menu (Escape)"},
      {"Controls.CameraKeys", "the camera views"},
      {"Controls.Screenshot", "the screenshot key"},
  };
  return texts;
}

// printf-like filling of "%s" in order.
std::string Fill(std::string pattern, const std::vector<std::string>& parts) {
  // Searching resumes behind the inserted text, so a "%s" inside a part is not filled in turn.
  // "%s: %s" with "Horn" and "H" becomes "Horn: %s", the search goes on from 4, and the result is
  // "Horn: H".
  std::size_t from = 0;
  for (const std::string& p : parts) {
    const std::size_t at = pattern.find("%s", from);
    // Parts left over are dropped; placeholders left over stay in the text.
    if (at == std::string::npos) break;
    pattern.replace(at, 2, p);
    from = at + p.size();
  }
  return pattern;
}

// Accepts an action's name or, for an input reserved by something else, the label key of its
// owner. Names are looked up first, and whatever is not an action is treated as a key.
std::string LabelOfAction(const std::string& action) {
  for (const lark::BindingAction& a : Bindings::actions()) {
    if (a.name == action) return PlayerOptionsController::Text(a.labelKey);
  }
  return PlayerOptionsController::Text(action);  // a reserved owner's label key
}

constexpr const char* kScreenshotKey = "f12";  // the window takes a picture on it

// Rounds instead of cutting off, so a fraction whose product lands just below 70 still shows as
// 70.
int Percent(float fraction) { return static_cast<int>(std::lround(fraction * 100.0f)); }

}  // namespace

std::string PlayerOptionsController::Text(const std::string& key) {
  // The language files come first, so a translation added there replaces the built-in English
  // without a change here.
  if (lark::Localization::HasKey(lark::Localization::CurrentLanguage(), key) || lark::Localization::HasKey("en", key))
    return lark::Localize(key);
  auto it = BuiltInEnglish().find(key);
  // Keys unknown to this table go on to MenuText, which tries its own table and finally returns
  // the key itself.
  return it != BuiltInEnglish().end() ? it->second : MenuText(key);
}

std::string PlayerOptionsController::BindingCaption(const std::vector<std::string>& inputs) {
  std::string out;
  // Joins several inputs with a slash. An action without any input shows "-" instead of an empty
  // caption.
  for (const std::string& i : inputs) out += (out.empty() ? "" : " / ") + Bindings::InputLabel(i);
  return out.empty() ? "-" : out;
}

// ------------------------------------------------------------------------------ opening

void PlayerOptionsController::Start() {
  // The stored bindings must be loaded before Refresh, which writes them into the captions.
  LoadDrivingBindings();
  Refresh();
  Listen();
  if (!Panels.empty()) ShowPanel(0);
}

void PlayerOptionsController::Listen() {
  // Every control shares one handler that ignores the value passed and reads all controls again.
  // An unassigned control is skipped.
  auto onSlider = [this](const lark::Ref<lark::ui::Slider>& s) {
    if (s) s->onValueChanged.Add(*this, [this](float) { StoreAndApply(); });
  };
  onSlider(MasterVolumeSlider);
  onSlider(MusicVolumeSlider);
  onSlider(EffectsVolumeSlider);
  onSlider(InterfaceScaleSlider);
  for (const auto& d : {WindowDropdown, FrameCapDropdown}) {
    if (d) d->onValueChanged.Add(*this, [this](int) { StoreAndApply(); });
  }
  for (const auto& t : {VSyncToggle, PauseToggle}) {
    if (t) t->onValueChanged.Add(*this, [this](bool) { StoreAndApply(); });
  }
}

void PlayerOptionsController::Refresh() {
  // While this is set StoreAndApply returns at once, so half-filled controls cannot be written
  // back as settings. It is cleared at the end, and an early return added in between would have to
  // clear it too.
  refreshing_ = true;
  const PlayerSettings s = PlayerSettings::Read();
  // Settings hold fractions and sliders show percent: 0.8 becomes 80, and StoreAndApply divides by
  // 100 again.
  if (MasterVolumeSlider) MasterVolumeSlider->SetValueSilently(static_cast<float>(Percent(s.masterVolume)));
  if (MusicVolumeSlider) MusicVolumeSlider->SetValueSilently(static_cast<float>(Percent(s.musicVolume)));
  if (EffectsVolumeSlider) EffectsVolumeSlider->SetValueSilently(static_cast<float>(Percent(s.effectsVolume)));
  if (InterfaceScaleSlider) InterfaceScaleSlider->SetValueSilently(static_cast<float>(Percent(s.interfaceScale)));
  if (VSyncToggle) VSyncToggle->SetOnSilently(s.vsync);
  if (PauseToggle) PauseToggle->SetOnSilently(s.pauseOnFocusLoss);
  if (WindowDropdown) {
    // Fullscreen, a window of the size it has, then the sizes offered.
    std::vector<std::string> options = {Text("Options.Fullscreen"), Text("Options.Windowed")};
    // A window whose size is not among those offered stays on option 1. The offered sizes start at
    // option 2, an offset StoreAndApply relies on.
    int selected = s.fullscreen ? 0 : 1;
    int i = 2;
    for (const auto& size : PlayerSettings::kWindowSizes) {
      options.push_back(std::to_string(size[0]) + " x " + std::to_string(size[1]));
      if (!s.fullscreen && s.windowWidth == size[0] && s.windowHeight == size[1]) selected = i;
      ++i;
    }
    WindowDropdown->LocalizeOptions = false;
    WindowDropdown->SetOptions(options);
    WindowDropdown->SetValueSilently(selected);
  }
  if (FrameCapDropdown) {
    std::vector<std::string> options;
    // A stored limit that is not in the list selects the first entry. The entry 0 is shown as no
    // limit.
    int selected = 0, i = 0;
    for (int cap : PlayerSettings::kFrameCaps) {
      options.push_back(cap == 0 ? Text("Options.NoFrameCap") : std::to_string(cap) + " fps");
      if (cap == s.frameCap) selected = i;
      ++i;
    }
    FrameCapDropdown->LocalizeOptions = false;
    FrameCapDropdown->SetOptions(options);
    FrameCapDropdown->SetValueSilently(selected);
  }
  // The three lists run parallel to the order of Bindings::actions(). The row advances even where
  // an entry is missing, so a short list or an empty slot does not shift the rows after it.
  std::size_t row = 0;
  for (const lark::BindingAction& a : Bindings::actions()) {
    if (row < ActionLabels.size() && ActionLabels[row]) ActionLabels[row]->SetText(Text(a.labelKey));
    if (row < KeyCaptions.size() && KeyCaptions[row]) KeyCaptions[row]->SetText(BindingCaption(Bindings::Keys(a.name)));
    if (row < PadCaptions.size() && PadCaptions[row]) {
      const std::string& pad = Bindings::Pad(a.name);
      // An action has at most one controller input here; an empty one becomes an empty list and so
      // shows "-".
      PadCaptions[row]->SetText(BindingCaption(pad.empty() ? std::vector<std::string>{} : std::vector{pad}));
    }
    ++row;
  }
  refreshing_ = false;
}

// ------------------------------------------------------------------------------ settings

void PlayerOptionsController::StoreAndApply() {
  if (refreshing_) return;
  // Starts from the stored settings, so a value whose control is absent from the screen is written
  // back unchanged.
  PlayerSettings s = PlayerSettings::Read();
  if (MasterVolumeSlider) s.masterVolume = MasterVolumeSlider->value() / 100.0f;
  if (MusicVolumeSlider) s.musicVolume = MusicVolumeSlider->value() / 100.0f;
  if (EffectsVolumeSlider) s.effectsVolume = EffectsVolumeSlider->value() / 100.0f;
  if (InterfaceScaleSlider) s.interfaceScale = InterfaceScaleSlider->value() / 100.0f;
  if (VSyncToggle) s.vsync = VSyncToggle->IsOn();
  if (PauseToggle) s.pauseOnFocusLoss = PauseToggle->IsOn();
  if (WindowDropdown) {
    const int index = WindowDropdown->value();
    s.fullscreen = index == 0;
    // Index 1 keeps the stored width and height and only leaves fullscreen. Index 2 takes the
    // first offered size, and the upper bound keeps the lookup inside the table.
    if (index >= 2 && index < 2 + static_cast<int>(std::size(PlayerSettings::kWindowSizes))) {
      s.windowWidth = PlayerSettings::kWindowSizes[index - 2][0];
      s.windowHeight = PlayerSettings::kWindowSizes[index - 2][1];
    }
  }
  if (FrameCapDropdown) {
    const int index = FrameCapDropdown->value();
    // Guards the table lookup; with an index outside it the stored limit stays.
    if (index >= 0 && index < static_cast<int>(std::size(PlayerSettings::kFrameCaps)))
      s.frameCap = PlayerSettings::kFrameCaps[index];
  }
  s.Write();
  s.Apply();
}

// ------------------------------------------------------------------------------ controls

void PlayerOptionsController::RebindKey(const std::string& action) { BeginRebind(action, false); }
void PlayerOptionsController::RebindPad(const std::string& action) { BeginRebind(action, true); }

void PlayerOptionsController::BeginRebind(const std::string& action, bool pad) {
  // An unknown name is refused before anything changes, so a rebind already under way goes on.
  if (!Bindings::HasAction(action)) {
    lark::Log::Error("PlayerOptionsController: there is no control named '" + action + "'");
    return;
  }
  RebindingAction = action;
  RebindingPad = pad;
  // Remembers the frame so that Update skips it. Otherwise the press that started the rebind could
  // be taken as its answer.
  startFrame_ = lark::Runtime::Get().FrameNumber();
  Say(Fill(Text(pad ? "Options.PressButton" : "Options.PressKey"), {LabelOfAction(action)}));
}

void PlayerOptionsController::CancelRebind() {
  RebindingAction.clear();
  Say("");
}

void PlayerOptionsController::Update() {
  if (RebindingAction.empty()) return;
  if (lark::Runtime::Get().FrameNumber() == startFrame_) return;
  // Escape on the keyboard also cancels a wait for the controller. Other keys are ignored in that
  // mode.
  if (RebindingPad) {
    if (lark::Input::KeyWentDown("escape")) return CancelRebind();
    const std::string input = Bindings::PadInputWentDown();
    if (!input.empty()) Finish(input);
    return;
  }
  // The first usable key ends the wait, even if several went down in the same frame. Escape is
  // tested before the name check, so it cancels and is never bound here.
  for (const std::string& key : lark::Input::KeysWentDown()) {
    if (key == "escape") return CancelRebind();
    if (key == kScreenshotKey) continue;  // a picture of the screen, not an answer
    if (lark::Input::IsKeyName(key)) return Finish(key);
  }
}

void PlayerOptionsController::Finish(const std::string& input) {
  // Copied because the field is cleared next. The wait ends whether or not the binding is
  // accepted, so after a refusal the player has to start again.
  const std::string action = RebindingAction;
  RebindingAction.clear();
  const lark::RebindResult r =
      Bindings::Rebind(action, RebindingPad ? BindingDevice::Controller : BindingDevice::Keyboard, input);
  if (!r.accepted) {
    // A conflict names the control that holds the input; any other refusal shows the message that
    // came with the result.
    const std::string why = r.conflict.empty() ? r.message
                                               : Fill(Text("Options.AlreadyUsed"),
                                                      {Bindings::InputLabel(input), LabelOfAction(r.conflict)});
    lark::Log::Info("Controls: " + action + " not bound to '" + input + "': " + r.message);
    Refresh();
    Say(why);
    return;
  }
  // Only an accepted binding is stored. Refresh then redraws all captions from the bindings.
  StoreDrivingBindings();
  lark::Log::Info("Controls: " + action + " bound to '" + input + "'");
  Refresh();
  Say(Fill(Text("Options.Bound"), {LabelOfAction(action), Bindings::InputLabel(input)}));
}

void PlayerOptionsController::ResetControls() {
  // Drops a pending rebind first, so that the next key press does not alter the restored defaults.
  RebindingAction.clear();
  Bindings::ResetToDefaults();
  StoreDrivingBindings();
  Refresh();
  Say(Text("Options.ControlsReset"));
}

void PlayerOptionsController::ShowPanel(int index) {
  // A rebind does not outlive a change of panel, and its prompt is cleared with it.
  CancelRebind();
  for (int i = 0; i < static_cast<int>(Panels.size()); ++i) {
    // Exactly the panel at this index is shown, so an index outside the list hides them all. There
    // may be fewer tabs than panels.
    if (Panels[i]) Panels[i]->SetActiveFlag(i == index);
    if (i < static_cast<int>(Tabs.size()) && Tabs[i])
      Tabs[i]->Color = i == index ? lark::ui::palette::Accent : lark::ui::palette::PanelLight;
  }
}

void PlayerOptionsController::Say(const std::string& text) {
  // Without a message text on the screen the prompts are dropped, but rebinding still works.
  if (ControlsMessage) ControlsMessage->SetText(text);
}

// ------------------------------------------------------------------------------ registration

void PlayerOptionsController::Describe(lark::ClassBuilder<PlayerOptionsController>& c) {
  // Registers the controls and the rebind state by name. The refresh flag and the start frame are
  // left out, as they matter only while the screen is running.
  c.Field("MasterVolumeSlider", &PlayerOptionsController::MasterVolumeSlider);
  c.Field("MusicVolumeSlider", &PlayerOptionsController::MusicVolumeSlider);
  c.Field("EffectsVolumeSlider", &PlayerOptionsController::EffectsVolumeSlider);
  c.Field("WindowDropdown", &PlayerOptionsController::WindowDropdown);
  c.Field("FrameCapDropdown", &PlayerOptionsController::FrameCapDropdown);
  c.Field("InterfaceScaleSlider", &PlayerOptionsController::InterfaceScaleSlider);
  c.Field("VSyncToggle", &PlayerOptionsController::VSyncToggle);
  c.Field("PauseToggle", &PlayerOptionsController::PauseToggle);
  c.Field("ActionLabels", &PlayerOptionsController::ActionLabels);
  c.Field("KeyCaptions", &PlayerOptionsController::KeyCaptions);
  c.Field("PadCaptions", &PlayerOptionsController::PadCaptions);
  c.Field("ControlsMessage", &PlayerOptionsController::ControlsMessage);
  c.Field("RebindingAction", &PlayerOptionsController::RebindingAction);
  c.Field("RebindingPad", &PlayerOptionsController::RebindingPad);
  c.Op("RebindKey", &PlayerOptionsController::RebindKey);
  c.Op("RebindPad", &PlayerOptionsController::RebindPad);
  c.Field("Panels", &PlayerOptionsController::Panels);
  c.Field("Tabs", &PlayerOptionsController::Tabs);
  c.Op("CancelRebind", &PlayerOptionsController::CancelRebind);
  c.Op("ShowPanel", &PlayerOptionsController::ShowPanel);
  c.Op("ResetControls", &PlayerOptionsController::ResetControls);
  c.Op("Refresh", &PlayerOptionsController::Refresh);
}

}  // namespace larkspur
