#include "menu/InfoScreens.h"

#include "foundation/SceneContract.h"
#include "interface/PausePanel.h"
#include "menu/MenuLabel.h"
#include "menu/MoreInfoController.h"
#include "props/SceneKit.h"
#include "render/Camera.h"
#include "ui/UiBuilder.h"
#include "world/SceneLoader.h"

namespace larkspur::content {

namespace {

namespace ui = lark::ui;
using lark::GameObject;

constexpr const char* kInfoScreenObject = "Screen";

// A dark backdrop and a centred card with an icon and a title; returns the card.
GameObject& ScreenCard(lark::Scene& scene, const char* icon, const char* titleKey, glm::vec2 size) {
  auto& cameraObj = scene.CreateObject("Main Camera");
  cameraObj.tag = tags::MainCamera;
  auto& camera = cameraObj.AddComponent<lark::Camera>();
  camera.clearMode = lark::CameraClear::SolidColor;
  camera.backgroundColor = {0.09f, 0.13f, 0.2f, 1.0f};
  GameObject& canvas = ui::AddCanvas("Interface");
  auto& card = ui::AddPanel(canvas, "Card", {ui::Anchor::Center, {0.0f, 0.0f}, size}, ui::palette::Panel, 20.0f);
  card.Shadow = 12.0f;
  GameObject& c = card.gameObject();
  ui::AddImage(c, "Icon", {ui::Anchor::Top, {0.0f, 24.0f}, {60.0f, 60.0f}}, icon, ui::palette::Accent);
  auto& title = ui::AddText(c, "Title", {ui::Anchor::Top, {0.0f, 92.0f}, {size.x - 60.0f, 44.0f}}, "", 32.0f,
                            ui::TextAnchor::MiddleCenter);
  title.Bold = true;
  Label(title, titleKey);
  return c;
}

ui::Text& Line(GameObject& card, const char* name, float y, float height, const std::string& text, float size,
               bool dim) {
  auto& t =
      ui::AddText(card, name, {ui::Anchor::Top, {0.0f, y}, {520.0f, height}}, text, size, ui::TextAnchor::UpperCenter);
  if (dim) t.Color = ui::palette::TextDim;
  return t;
}

void Buttons(GameObject& card, const char* controller, const char* websiteCaption) {
  auto& site = ui::AddButton(card, "WebsiteButton", {ui::Anchor::Bottom, {-124.0f, -26.0f}, {220.0f, 50.0f}},
                             websiteCaption, "info");
  site.Color = ui::palette::Accent;
  site.Rounding = 25.0f;
  site.OnClick.calls.push_back({kInfoScreenObject, std::string(controller) + ".VisitWebsite", {}, false});
  auto& back =
      ui::AddButton(card, "BackButton", {ui::Anchor::Bottom, {124.0f, -26.0f}, {220.0f, 50.0f}}, "", "arrow_left");
  back.Color = ui::palette::PanelLight;
  back.Rounding = 25.0f;
  if (HasTranslation("Menu.Back"))
    back.CaptionKey = "Menu.Back";
  else
    back.Caption = MenuText("Menu.Back");
  back.OnClick.calls.push_back({kInfoScreenObject, std::string(controller) + ".LoadMainMenu", {}, false});
}

lark::Ref<GameObject> LoadingPicture() {
  if (SceneLoader* loader = SceneLoader::Instance()) return loader->LoadingImage;
  return {};
}

}  // namespace

void BuildMoreInfo(lark::Scene& scene) {
  GameObject& card = ScreenCard(scene, "info", "Menu.Information", {600.0f, 480.0f});
  auto& screen = scene.CreateObject(kInfoScreenObject).AddComponent<MoreInfoController>();
  Line(card, "About", 146.0f, 110.0f,
       "Drive trains through farmland, mountains and cities: stop at the stations, open the doors and let your "
       "passengers on and off, couple and shunt, and earn the achievements that unlock new drivers.",
       18.0f, false);
  screen.NoticeText = &Line(card, "Notice", 262.0f, 30.0f, "", 16.0f, true);
  screen.VersionText = &Line(card, "Version", 294.0f, 30.0f, "", 16.0f, true);
  screen.LoadingObjects = LoadingPicture();
  Buttons(card, "MoreInfoController", "Website");
  // The hints of a first drive, shown again here on request.
  GameObject& screenObj = screen.gameObject();
  AddDrivingHints(screenObj, screenObj, nullptr).AlwaysShow = true;
  auto& hints = ui::AddButton(card, "HintsButton", {ui::Anchor::Bottom, {0.0f, -86.0f}, {260.0f, 44.0f}}, "", "info");
  hints.CaptionKey = "Pause.Hints";
  hints.Color = ui::palette::PanelLight;
  hints.Rounding = 22.0f;
  hints.OnClick.calls.push_back({kInfoScreenObject, "DrivingHints.Show", {}, false});
}

void BuildMoreGames(lark::Scene& scene) {
  GameObject& card = ScreenCard(scene, "play", "Menu.MoreGames", {640.0f, 470.0f});
  auto& screen = scene.CreateObject(kInfoScreenObject).AddComponent<MoreGamesController>();
  Line(card, "Thanks", 146.0f, 60.0f,
       "Thank you for playing Larkspur! More games from the same hands are on the way: follow the project's page "
       "to hear of them first.",
       18.0f, false);
  Line(card, "CreditsTitle", 214.0f, 28.0f, "Made with", 17.0f, false).Bold = true;
  Line(card, "Credits", 244.0f, 110.0f,
       "SDL2, OpenGL through libepoxy, Bullet physics, OpenAL Soft, SQLite, Dear ImGui, nlohmann-json, glm and stb. "
       "Every model, picture and sound in the game is made by its own code.",
       15.0f, true);
  screen.LoadingObjects = LoadingPicture();
  Buttons(card, "MoreGamesController", "Project page");
}

}  // namespace larkspur::content
