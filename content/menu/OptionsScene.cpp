#include "menu/OptionsScene.h"

#include "core/Runtime.h"
#include "foundation/DrivingActions.h"
#include "foundation/SceneContract.h"
#include "input/Bindings.h"
#include "menu/MenuLabel.h"
#include "menu/OptionsController.h"
#include "menu/PlayerOptionsController.h"
#include "render/Camera.h"
#include "ui/UiBuilder.h"

namespace larkspur::content {

namespace {

namespace ui = lark::ui;
namespace L = options_layout;
using lark::GameObject;

// The object carrying both controllers, as the buttons' calls name it.
constexpr const char* kOptionsObject = "Options";

constexpr float kRowHeight = 56.0f;
constexpr float kColumnWidth = 360.0f;
constexpr float kLabelWidth = 150.0f;
constexpr float kFieldWidth = 190.0f;

struct Row {
  ui::Text* label;
  GameObject* field;  // the row's object: the field goes inside it
};

// A row of a two-column form: the label on the left, the field's place on the right.
Row AddRow(GameObject& panel, int index, int rowsPerColumn, const std::string& name) {
  const int column = index / rowsPerColumn, line = index % rowsPerColumn;
  GameObject& row = ui::AddGroup(panel, name + " Row",
                                 {ui::Anchor::TopLeft,
                                  {16.0f + column * (kColumnWidth + 12.0f), 18.0f + line * kRowHeight},
                                  {kColumnWidth, kRowHeight - 8.0f}});
  auto& label = ui::AddText(row, name + "Label", {ui::Anchor::Left, {0.0f, 0.0f}, {kLabelWidth, 40.0f}}, "", 17.0f);
  label.Color = ui::palette::TextDim;
  label.BestFit = true;
  return {&label, &row};
}

ui::Dropdown& AddField(const Row& row, const std::string& name) {
  auto& d = ui::AddDropdown(*row.field, name, {ui::Anchor::Right, {0.0f, 0.0f}, {kFieldWidth, 42.0f}}, {});
  d.FontSize = 17.0f;
  return d;
}

ui::Slider& AddPercentSlider(const Row& row, const std::string& name, float min, float max) {
  auto& s = ui::AddSlider(*row.field, name, {ui::Anchor::Right, {0.0f, 0.0f}, {kFieldWidth, 34.0f}}, min, max, max);
  s.WholeNumbers = true;
  return s;
}

GameObject& AddOptionsPanel(GameObject& canvas, const std::string& name) {
  auto& panel = ui::AddPanel(canvas, name,
                             {ui::Anchor::TopLeft, {L::kPanelLeft, L::kPanelTop}, {L::kPanelWidth, L::kPanelHeight}},
                             ui::palette::Panel, 18.0f);
  panel.Shadow = 10.0f;
  return panel.gameObject();
}

void BuildGamePanel(GameObject& panel, OptionsController& c) {
  struct Entry {
    const char* name;
    lark::Ref<ui::Dropdown>* dropdown;
    lark::Ref<ui::Text>* label;
  };
  const Entry entries[] = {
      {"PeformaceLevel", &c.PeformaceLevelDropDown, &c.PeformaceLevelLabel},
      {"Language", &c.LanguageDropDown, &c.LanguageLabel},
      {"Units", &c.UnitsDropDown, &c.UnitsLabel},
      {"Speed", &c.SpeedDropdown, &c.SpeedLabel},
      {"Start", &c.StartDropdown, &c.StartLabel},
      {"GameInterface", &c.GameInterfaceDropdown, &c.GameInterfaceLabel},
      {"Derailments", &c.DerailmentsDropdown, &c.DerailmentsLabel},
      {"OppositeTrain", &c.OppositeTrainDropdown, &c.OppositeTrainLabel},
      {"TopSpeed", &c.TopSpeedDropdown, &c.TopSpeedLabel},
      {"Leaderboards", &c.LeaderboardsDropdown, &c.LeaderboardsLabel},
      {"CameraAvoidance", &c.CameraAvoidanceDropdown, &c.CameraAvoidanceLabel},
  };
  int i = 0;
  for (const Entry& e : entries) {
    Row row = AddRow(panel, i++, 6, e.name);
    *e.label = row.label;
    *e.dropdown = &AddField(row, std::string(e.name) + "Dropdown");
  }
}

void BuildSoundDisplayPanel(GameObject& panel, PlayerOptionsController& p) {
  auto labelled = [&](int index, const char* name, const char* key) {
    Row row = AddRow(panel, index, 4, name);
    row.label->SetText(PlayerOptionsController::Text(key));
    return row;
  };
  p.MasterVolumeSlider = &AddPercentSlider(labelled(0, "MasterVolume", "Options.MasterVolume"), "MasterVolume", 0, 100);
  p.MusicVolumeSlider = &AddPercentSlider(labelled(1, "MusicVolume", "Options.MusicVolume"), "MusicVolume", 0, 100);
  p.EffectsVolumeSlider =
      &AddPercentSlider(labelled(2, "EffectsVolume", "Options.EffectsVolume"), "EffectsVolume", 0, 100);
  p.InterfaceScaleSlider =
      &AddPercentSlider(labelled(3, "InterfaceScale", "Options.InterfaceScale"), "InterfaceScale", 75, 150);
  p.WindowDropdown = &AddField(labelled(4, "Window", "Options.Window"), "WindowDropdown");
  p.FrameCapDropdown = &AddField(labelled(5, "FrameCap", "Options.FrameCap"), "FrameCapDropdown");
  Row vsync = labelled(6, "VSync", "Options.VSync");
  p.VSyncToggle =
      &ui::AddToggle(*vsync.field, "VSyncToggle", {ui::Anchor::Right, {0.0f, 0.0f}, {kFieldWidth, 40.0f}}, "", true);
  Row pause = labelled(7, "Pause", "Options.PauseOnFocusLoss");
  p.PauseToggle =
      &ui::AddToggle(*pause.field, "PauseToggle", {ui::Anchor::Right, {0.0f, 0.0f}, {kFieldWidth, 40.0f}}, "", false);
}

ui::Button& AddBindingButton(GameObject& row, const std::string& name, float x, float width, const char* op,
                             const std::string& action, ui::Text*& caption) {
  auto& b =
      ui::AddButton(row, name, {ui::Anchor::TopLeft, {x, 0.0f}, {width - 6.0f, L::kControlsRowHeight - 6.0f}}, "");
  b.Color = ui::palette::PanelLight;
  b.Rounding = 10.0f;
  b.OnClick.calls.push_back({kOptionsObject, op, {lark::Value(action)}, true});
  caption = &ui::AddText(b.gameObject(), "Caption", {ui::Anchor::Center, {0.0f, 0.0f}, {width - 14.0f, 30.0f}}, "",
                         15.0f, ui::TextAnchor::MiddleCenter);
  caption->BestFit = true;
  caption->RaycastTarget = false;
  return b;
}

void BuildControlsPanel(GameObject& panel, PlayerOptionsController& p) {
  LoadDrivingBindings();
  int row = 0;
  for (const lark::BindingAction& a : lark::Bindings::actions()) {
    const int column = row / L::kControlsRowsPerColumn, line = row % L::kControlsRowsPerColumn;
    GameObject& r = ui::AddGroup(panel, a.name + " Binding",
                                 {ui::Anchor::TopLeft,
                                  {12.0f + column * (L::kControlsColumnWidth + L::kControlsColumnGap),
                                   L::kControlsTop + line * L::kControlsRowHeight},
                                  {L::kControlsColumnWidth, L::kControlsRowHeight}});
    auto& label =
        ui::AddText(r, "Label", {ui::Anchor::TopLeft, {4.0f, 0.0f}, {L::kControlsLabelWidth - 8.0f, 36.0f}}, "", 16.0f);
    label.Color = ui::palette::TextDim;
    label.BestFit = true;
    p.ActionLabels.push_back(&label);
    ui::Text* key = nullptr;
    ui::Text* pad = nullptr;
    AddBindingButton(r, "Key", L::kControlsLabelWidth, L::kControlsKeyWidth, "PlayerOptionsController.RebindKey",
                     a.name, key);
    AddBindingButton(r, "Pad", L::kControlsLabelWidth + L::kControlsKeyWidth, L::kControlsPadWidth,
                     "PlayerOptionsController.RebindPad", a.name, pad);
    p.KeyCaptions.push_back(key);
    p.PadCaptions.push_back(pad);
    ++row;
  }
  // The headings over the two button columns would crowd the rows; the message line and the
  // reset button sit under them instead.
  const float bottom = L::kControlsTop + L::kControlsRowsPerColumn * L::kControlsRowHeight + 8.0f;
  auto& message =
      ui::AddText(panel, "ControlsMessage", {ui::Anchor::TopLeft, {16.0f, bottom}, {500.0f, 34.0f}}, "", 17.0f);
  message.Color = ui::palette::Accent;
  message.BestFit = true;
  p.ControlsMessage = &message;
  auto& reset = ui::AddButton(panel, "ResetControls", {ui::Anchor::TopRight, {-16.0f, bottom - 2.0f}, {200.0f, 40.0f}},
                              PlayerOptionsController::Text("Options.ResetControls"), "close");
  reset.Color = ui::palette::Warn;
  reset.Rounding = 20.0f;
  reset.OnClick.calls.push_back({kOptionsObject, "PlayerOptionsController.ResetControls", {}, false});
}

}  // namespace

void BuildOptions(lark::Scene& scene) {
  auto& cameraObj = scene.CreateObject("Main Camera");
  cameraObj.tag = tags::MainCamera;
  auto& camera = cameraObj.AddComponent<lark::Camera>();
  camera.clearMode = lark::CameraClear::SolidColor;
  camera.backgroundColor = {0.10f, 0.15f, 0.22f, 1.0f};

  auto& obj = scene.CreateObject(kOptionsObject);
  auto& options = obj.AddComponent<OptionsController>();
  auto& player = obj.AddComponent<PlayerOptionsController>();

  GameObject& root = ui::AddCanvas("Interface");
  root.FindComponent<ui::Canvas>()->ControllerNavigation = true;
  // The layout keeps its reference size in the middle of a wider or taller window.
  GameObject& canvas = ui::AddGroup(root, "Frame", {ui::Anchor::Center, {0.0f, 0.0f}, {800.0f, 480.0f}});
  auto& back = ui::AddButton(canvas, "BackButton", {ui::Anchor::TopLeft, {20.0f, L::kTabTop}, {150.0f, L::kTabHeight}},
                             "", "arrow_left");
  back.Color = ui::palette::PanelLight;
  back.Rounding = 22.0f;
  if (HasTranslation("Menu.Back"))
    back.CaptionKey = "Menu.Back";
  else
    back.Caption = MenuText("Menu.Back");
  back.OnClick.calls.push_back({kOptionsObject, "OptionsController.BackToMenu", {}, false});
  auto& title =
      ui::AddText(canvas, "Title", {ui::Anchor::TopLeft, {184.0f, L::kTabTop}, {110.0f, L::kTabHeight}}, "", 24.0f);
  title.Bold = true;
  Label(title, "Menu.Options");

  const char* tabKeys[] = {"Options.Game", "Options.SoundDisplay", "Options.Controls"};
  const char* tabIcons[] = {"settings", "sun", "engine"};
  for (int i = 0; i < 3; ++i) {
    auto& tab = ui::AddButton(canvas, std::string("Tab") + std::to_string(i),
                              {ui::Anchor::TopLeft,
                               {L::kTabsLeft + i * (L::kTabWidth + L::kTabGap), L::kTabTop},
                               {L::kTabWidth, L::kTabHeight}},
                              PlayerOptionsController::Text(tabKeys[i]), tabIcons[i]);
    tab.Rounding = 22.0f;
    tab.OnClick.calls.push_back({kOptionsObject, "PlayerOptionsController.ShowPanel", {lark::Value(i)}, true});
    player.Tabs.push_back(&tab);
  }

  GameObject& game = AddOptionsPanel(canvas, "GamePanel");
  BuildGamePanel(game, options);
  GameObject& sound = AddOptionsPanel(canvas, "SoundDisplayPanel");
  BuildSoundDisplayPanel(sound, player);
  GameObject& controls = AddOptionsPanel(canvas, "ControlsPanel");
  BuildControlsPanel(controls, player);
  player.Panels = {game, sound, controls};
}

}  // namespace larkspur::content
