#include "menu/PlaceholderScreens.h"

#include "core/Runtime.h"
#include "foundation/SceneContract.h"
#include "menu/Menu3D.h"
#include "menu/MenuLabel.h"
#include "menu/MenuTexts.h"
#include "menu/ScreenPlaceholder.h"
#include "render/Camera.h"
#include "ui/UiBuilder.h"

namespace larkspur::content {

namespace {

namespace ui = lark::ui;
using lark::GameObject;

constexpr const char* kScreenObject = "Screen";

void Caption(ui::Button& b, const std::string& key) {
  if (HasTranslation(key))
    b.CaptionKey = key;
  else
    b.Caption = MenuText(key);
}

}  // namespace

const std::vector<PlaceholderScreen>& PlaceholderScreens() {
  // Menu screens keep build indices 0..8, where the menu music plays (the level options and
  // the train chooser, built, hold 1 and 2); the track chooser sits just above them.
  static const std::vector<PlaceholderScreen> screens = {};
  return screens;
}

void BuildPlaceholderScreen(lark::Scene& scene, const PlaceholderScreen& screen) {
  auto& cameraObj = scene.CreateObject("Main Camera");
  cameraObj.tag = tags::MainCamera;
  auto& camera = cameraObj.AddComponent<lark::Camera>();
  camera.clearMode = lark::CameraClear::SolidColor;
  camera.backgroundColor = {0.10f, 0.15f, 0.22f, 1.0f};

  auto& screenObj = scene.CreateObject(kScreenObject);
  auto& placeholder = screenObj.AddComponent<ScreenPlaceholder>();
  if (screen.next) placeholder.NextScene = screen.next;

  GameObject& canvas = ui::AddCanvas("Interface");
  auto& card =
      ui::AddPanel(canvas, "Card", {ui::Anchor::Center, {0.0f, 0.0f}, {520.0f, 320.0f}}, ui::palette::Panel, 20.0f);
  card.Shadow = 12.0f;
  GameObject& c = card.gameObject();
  ui::AddImage(c, "Icon", {ui::Anchor::Top, {0.0f, 26.0f}, {64.0f, 64.0f}}, screen.icon, ui::palette::Accent);
  auto& title = ui::AddText(c, "Title", {ui::Anchor::Top, {0.0f, 98.0f}, {460.0f, 46.0f}}, "", 32.0f,
                            ui::TextAnchor::MiddleCenter);
  title.Bold = true;
  Label(title, screen.titleKey);
  auto& message = ui::AddText(c, "Message", {ui::Anchor::Top, {0.0f, 150.0f}, {440.0f, 64.0f}}, "", 19.0f,
                              ui::TextAnchor::UpperCenter);
  message.Color = ui::palette::TextDim;
  message.SetText(MenuText("Menu.ComingSoon") +
                  (screen.continues ? "\n" + MenuText("Menu.ContinueHint") : std::string()));

  const float buttonY = -28.0f;
  auto& back = ui::AddButton(c, "BackButton",
                             {ui::Anchor::Bottom, {screen.continues ? -112.0f : 0.0f, buttonY}, {200.0f, 50.0f}}, "",
                             "arrow_left");
  back.Color = ui::palette::PanelLight;
  back.Rounding = 25.0f;
  Caption(back, "Menu.Back");
  back.OnClick.calls.push_back({kScreenObject, "ScreenPlaceholder.BackToMenu", {}, false});
  if (screen.continues) {
    auto& next =
        ui::AddButton(c, "ContinueButton", {ui::Anchor::Bottom, {112.0f, buttonY}, {200.0f, 50.0f}}, "", "play");
    next.Color = ui::palette::Accent;
    next.Rounding = 25.0f;
    Caption(next, "Menu.Continue");
    next.OnClick.calls.push_back({kScreenObject, "ScreenPlaceholder.Continue", {}, false});
  }
}

void RegisterPlaceholderScreens() {
  auto& rt = lark::Runtime::Get();
  for (const PlaceholderScreen& s : PlaceholderScreens()) {
    if (rt.FindSceneEntry(s.scene)) continue;  // the real screen is already there
    rt.RegisterScene(
        lark::SceneEntry{s.scene, s.buildIndex, "", [s](lark::Scene& scene) { BuildPlaceholderScreen(scene, s); }});
  }
}

}  // namespace larkspur::content
