#include "interface/PausePanel.h"

#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectPlacement.h"
#include "ui/Text.h"
#include "ui/Toggle.h"
#include "ui/UiBuilder.h"

namespace larkspur::content {

namespace {

using lark::GameObject;
using lark::ui::Anchor;
using lark::ui::TextAnchor;
namespace ui = lark::ui;

constexpr int kPauseSortOrder = 40;  // over the layouts and the pop-ups, under the loading picture
constexpr int kHintsSortOrder = 45;
constexpr glm::vec4 kPauseShade{0.02f, 0.03f, 0.05f, 0.62f};
constexpr glm::vec4 kPauseGlass{0.06f, 0.08f, 0.12f, 0.96f};
constexpr glm::vec4 kHintKeyColour{1.0f, 0.84f, 0.2f, 1.0f};

// A backdrop over the whole window that takes every press, so nothing under it is touched.
void AddPauseShade(GameObject& canvas) {
  auto& shade = ui::AddPanel(canvas, "Shade", {Anchor::Center, {0, 0}, {0, 0}}, kPauseShade, 0.0f);
  shade.gameObject().FindComponent<ui::RectPlacement>()->Stretch();
}

ui::Text& PauseText(GameObject& parent, const std::string& name, const ui::Placement& p, const char* key, float size,
                    TextAnchor align, glm::vec4 colour = ui::palette::TextLight) {
  auto& t = ui::AddText(parent, name, p, "", size, align);
  t.Key = key;
  t.Color = colour;
  t.Wrap = true;
  t.RichText = true;
  return t;
}

ui::Button& PauseButton(GameObject& parent, const std::string& name, const ui::Placement& p, const char* captionKey,
                        const std::string& icon, const GameObject& target, const char* operation) {
  auto& b = ui::AddButton(parent, name, p, "", icon);
  b.CaptionKey = captionKey;
  b.OnClick.calls.push_back({target.Path(), operation, {}, false});
  return b;
}

}  // namespace

DrivingHints& AddDrivingHints(GameObject& owner, GameObject& parent, GUIController* gui) {
  GameObject& canvas = ui::AddCanvas("HintsInterface", &parent);
  canvas.FindComponent<ui::Canvas>()->SortOrder = kHintsSortOrder;
  AddPauseShade(canvas);
  auto& panel = ui::AddPanel(canvas, "HintsPanel", {Anchor::Center, {0, 0}, {560, 360}}, kPauseGlass, 18.0f);
  panel.Shadow = 8.0f;
  GameObject& p = panel.gameObject();
  auto& title =
      PauseText(p, "Title", {Anchor::Top, {0, 16}, {520, 34}}, "Hints.Title", 24.0f, TextAnchor::MiddleCenter);
  title.Bold = true;
  // One line a control: what it is and, in gold, its key.
  struct Line {
    const char* name;
    const char* key;
  };
  static constexpr Line kLines[] = {
      {"Speed", "Hints.SpeedLever"}, {"Brake", "Hints.Brake"}, {"Horn", "Hints.Horn"},
      {"Camera", "Hints.Camera"},    {"Train", "Hints.Train"}, {"Pause", "Hints.Pause"},
  };
  float y = 62.0f;
  ui::Text* speed = nullptr;
  for (const Line& l : kLines) {
    auto& t = PauseText(p, l.name, {Anchor::Top, {0, y}, {500, 40}}, l.key, 16.0f, TextAnchor::MiddleLeft);
    if (!speed) speed = &t;
    y += 42.0f;
  }
  PauseText(p, "Dismiss", {Anchor::Bottom, {0, -14}, {500, 24}}, "Hints.Dismiss", 14.0f, TextAnchor::MiddleCenter,
            kHintKeyColour);
  canvas.SetActiveFlag(false);
  auto& hints = owner.AddComponent<DrivingHints>();
  hints.MyGUIController = gui;
  hints.HintsPanel = canvas;
  // The speed line is written when the hints show: the lever and the buttons read differently.
  speed->Key.clear();
  hints.SpeedHint = speed;
  return hints;
}

PauseController& AddPausePanel(GameObject& root, GUIController& gui) {
  GameObject& canvas = ui::AddCanvas("PauseInterface", &root);
  canvas.FindComponent<ui::Canvas>()->SortOrder = kPauseSortOrder;
  AddPauseShade(canvas);
  auto& panel = ui::AddPanel(canvas, "PausePanel", {Anchor::Center, {0, 0}, {340, 270}}, kPauseGlass, 18.0f);
  panel.Shadow = 8.0f;
  GameObject& p = panel.gameObject();
  auto& title =
      PauseText(p, "Title", {Anchor::Top, {0, 16}, {300, 36}}, "Pause.Title", 26.0f, TextAnchor::MiddleCenter);
  title.Bold = true;
  // The three choices, and in their place the settings that matter in the middle of a drive.
  GameObject& buttons = ui::AddGroup(p, "Buttons", {Anchor::Top, {0, 62}, {300, 190}});
  PauseButton(buttons, "ResumeButton", {Anchor::Top, {0, 8}, {260, 52}}, "Pause.Resume", "play", root,
              "PauseController.Resume");
  PauseButton(buttons, "OptionsButton", {Anchor::Top, {0, 70}, {260, 52}}, "Menu.Options", "settings", root,
              "PauseController.ToggleSettings");
  PauseButton(buttons, "MenuButton", {Anchor::Top, {0, 132}, {260, 52}}, "Menu.Back", "menu", root,
              "PauseController.BackToMenu");
  GameObject& settings = ui::AddGroup(p, "Settings", {Anchor::Top, {0, 62}, {300, 190}});
  auto& focus = ui::AddToggle(settings, "PauseOnFocusLoss", {Anchor::Top, {0, 8}, {280, 52}}, "");
  focus.LabelKey = "Pause.OnFocusLoss";
  focus.FontSize = 16.0f;
  PauseButton(settings, "HintsButton", {Anchor::Top, {0, 70}, {260, 52}}, "Pause.Hints", "info", root,
              "PauseController.ShowHints");
  PauseButton(settings, "DoneButton", {Anchor::Top, {0, 132}, {260, 52}}, "Pause.Done", "check", root,
              "PauseController.ToggleSettings");
  settings.SetActiveFlag(false);
  canvas.SetActiveFlag(false);

  auto& pause = root.AddComponent<PauseController>();
  pause.MyGUIController = gui;
  pause.PausePanel = canvas;
  pause.ButtonsPart = buttons;
  pause.SettingsPart = settings;
  pause.PauseOnFocusLoss = focus;
  pause.Hints = AddDrivingHints(root, root, &gui);
  return pause;
}

}  // namespace larkspur::content
