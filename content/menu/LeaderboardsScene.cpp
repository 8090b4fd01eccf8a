#include "menu/LeaderboardsScene.h"

#include "foundation/SceneContract.h"
#include "menu/MenuLabel.h"
#include "online/DeviceScoresPanel.h"
#include "online/LeaderboardController.h"
#include "online/LeaderboardReporter.h"
#include "online/ShowScore.h"
#include "render/Camera.h"
#include "ui/UiBuilder.h"

namespace larkspur::content {

namespace {

namespace ui = lark::ui;
using lark::GameObject;

constexpr const char* kBoardsObject = "Leaderboards";
constexpr float kRowHeight = 25.0f;
constexpr float kBoardWidth = 500.0f;
constexpr float kSideWidth = 252.0f;

// A caption: the localized text where the tables have the key, else the screen's own words.
void CaptionOr(ui::Text& t, const std::string& key, const std::string& words) {
  if (HasTranslation(key))
    t.Key = key;
  else
    t.SetText(words);
}

ui::Button& SmallButton(GameObject& parent, const std::string& name, const ui::Placement& p, const std::string& words,
                        const std::string& icon, const std::string& operation) {
  auto& b = ui::AddButton(parent, name, p, words, icon);
  b.Color = ui::palette::PanelLight;
  b.Rounding = p.size.y / 2.0f;
  b.OnClick.calls.push_back({kBoardsObject, operation, {}, false});
  return b;
}

ui::Text& SideHeading(GameObject& panel, const std::string& key, const std::string& words) {
  auto& t = ui::AddText(panel, "Heading", {ui::Anchor::TopLeft, {14.0f, 8.0f}, {kSideWidth - 28.0f, 22.0f}}, "", 14.0f);
  t.Bold = true;
  t.Shadow = false;
  t.Color = ui::palette::TextDim;
  CaptionOr(t, key, words);
  return t;
}

ui::Text& SideLine(GameObject& panel, const std::string& name, int line) {
  auto& t = ui::AddText(panel, name, {ui::Anchor::TopLeft, {14.0f, 32.0f + 24.0f * line}, {kSideWidth - 28.0f, 22.0f}},
                        "", 16.0f);
  t.Shadow = false;
  return t;
}

// The board: drop-down, column captions, eleven rows and the paging buttons.
void BuildBoard(GameObject& canvas, LeaderboardController& controller) {
  auto& panel = ui::AddPanel(canvas, "Board", {ui::Anchor::TopLeft, {16.0f, 58.0f}, {kBoardWidth, 408.0f}},
                             ui::palette::Panel, 16.0f);
  panel.Shadow = 10.0f;
  GameObject& b = panel.gameObject();

  auto& choice = ui::AddDropdown(b, "LeaderboardType", {ui::Anchor::TopLeft, {14.0f, 10.0f}, {220.0f, 30.0f}},
                                 {"Achievement points", "Distance", "Crashes"});
  choice.OnValueChanged.calls.push_back(
      {kBoardsObject, "LeaderboardController.LeaderboardTypeDropdownValueChanged", {}, false});

  struct Column {
    const char* name;
    float x, width;
    ui::TextAnchor align;
    const char* words;
  };
  const Column columns[] = {{"Position", 14.0f, 70.0f, ui::TextAnchor::MiddleCenter, "#"},
                            {"Name", 96.0f, 250.0f, ui::TextAnchor::MiddleLeft, "Player"},
                            {"Score", 346.0f, 140.0f, ui::TextAnchor::MiddleRight, "Score"}};
  for (const Column& c : columns) {
    auto& head = ui::AddText(b, std::string(c.name) + " Caption", {ui::Anchor::TopLeft, {c.x, 48.0f}, {c.width, 20.0f}},
                             c.words, 13.0f, c.align);
    head.Bold = true;
    head.Shadow = false;
    head.Color = ui::palette::TextDim;
  }
  for (int row = 0; row < LeaderboardController::kRows; ++row) {
    const float y = 72.0f + row * kRowHeight;
    auto& stripe = ui::AddPanel(
        b, "Row " + std::to_string(row + 1), {ui::Anchor::TopLeft, {8.0f, y}, {kBoardWidth - 16.0f, kRowHeight - 3.0f}},
        row % 2 ? glm::vec4(1.0f, 1.0f, 1.0f, 0.03f) : glm::vec4(1.0f, 1.0f, 1.0f, 0.07f), 6.0f);
    stripe.RaycastTarget = false;
    GameObject& r = stripe.gameObject();
    auto add = [&](const Column& c, float size) -> ui::Text& {
      auto& t = ui::AddText(r, c.name, {ui::Anchor::TopLeft, {c.x - 8.0f, 0.0f}, {c.width, kRowHeight - 3.0f}}, "",
                            size, c.align);
      t.Shadow = false;
      t.Wrap = false;
      t.BestFit = true;
      return t;
    };
    auto& rank = add(columns[0], 15.0f);
    rank.Bold = true;
    controller.LeaderboardPosition.push_back(lark::Ref<ui::Text>(rank));
    controller.LeaderboardNames.push_back(lark::Ref<ui::Text>(add(columns[1], 15.0f)));
    controller.LeaderboardScores.push_back(lark::Ref<ui::Text>(add(columns[2], 15.0f)));
  }
  const float pagingY = -12.0f;
  SmallButton(b, "FirstButton", {ui::Anchor::BottomLeft, {14.0f, pagingY}, {104.0f, 34.0f}}, "First", "arrow_up",
              "LeaderboardController.First");
  SmallButton(b, "PreviousButton", {ui::Anchor::Bottom, {-58.0f, pagingY}, {104.0f, 34.0f}}, "Previous", "arrow_left",
              "LeaderboardController.Previous");
  SmallButton(b, "NextButton", {ui::Anchor::Bottom, {58.0f, pagingY}, {104.0f, 34.0f}}, "Next", "arrow_right",
              "LeaderboardController.Next");
}

void BuildSide(GameObject& canvas, LeaderboardController& controller) {
  // The right column keeps to the screen's right edge, above the back button.
  const float x = -16.0f;
  auto& namePanel = ui::AddPanel(canvas, "Player", {ui::Anchor::TopRight, {x, 58.0f}, {kSideWidth, 116.0f}},
                                 ui::palette::Panel, 16.0f);
  namePanel.Shadow = 10.0f;
  GameObject& n = namePanel.gameObject();
  SideHeading(n, "Leaderboards.YourName", "Your name on the boards");
  auto& field = ui::AddInputField(n, "PlayerName", {ui::Anchor::TopLeft, {14.0f, 34.0f}, {kSideWidth - 28.0f, 32.0f}},
                                  "Your name");
  controller.PlayerName = lark::Ref<ui::InputField>(field);
  auto& rename = SmallButton(n, "RenameButton", {ui::Anchor::TopLeft, {14.0f, 74.0f}, {kSideWidth - 28.0f, 32.0f}},
                             "Rename", "check", "LeaderboardController.UpdatePlayerName");
  rename.Color = ui::palette::Accent;

  auto& totals = ui::AddPanel(canvas, "Totals", {ui::Anchor::TopRight, {x, 186.0f}, {kSideWidth, 110.0f}},
                              ui::palette::Panel, 16.0f);
  totals.Shadow = 10.0f;
  GameObject& t = totals.gameObject();
  SideHeading(t, "Menu.Achievements", "Achievements");
  auto& show = t.AddComponent<ShowScore>();
  auto& points = SideLine(t, "ScoreText", 0);
  points.FontSize = 20.0f;
  points.Bold = true;
  points.Color = {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
  show.ScoreText = lark::Ref<ui::Text>(points);
  show.DistanceText = lark::Ref<ui::Text>(SideLine(t, "DistanceText", 1));
  show.CrashesText = lark::Ref<ui::Text>(SideLine(t, "CrashesText", 2));

  auto& device = ui::AddPanel(canvas, "Device", {ui::Anchor::TopRight, {x, 308.0f}, {kSideWidth, 110.0f}},
                              ui::palette::Panel, 16.0f);
  device.Shadow = 10.0f;
  GameObject& d = device.gameObject();
  SideHeading(d, "Leaderboards.OnThisDevice", "Driving on this device");
  auto& panel = d.AddComponent<DeviceScoresPanel>();
  panel.ScoreText = lark::Ref<ui::Text>(SideLine(d, "ScoreText", 0));
  panel.DistanceText = lark::Ref<ui::Text>(SideLine(d, "DistanceText", 1));
  panel.CrashesText = lark::Ref<ui::Text>(SideLine(d, "CrashesText", 2));
}

}  // namespace

void BuildLeaderboards(lark::Scene& scene) {
  auto& cameraObj = scene.CreateObject("Main Camera");
  cameraObj.tag = tags::MainCamera;
  auto& camera = cameraObj.AddComponent<lark::Camera>();
  camera.clearMode = lark::CameraClear::SolidColor;
  camera.backgroundColor = {0.10f, 0.15f, 0.22f, 1.0f};

  auto& boards = scene.CreateObject(kBoardsObject);
  auto& controller = boards.AddComponent<LeaderboardController>();
  boards.AddComponent<LeaderboardReporter>();

  GameObject& canvas = ui::AddCanvas("Interface");
  ui::AddImage(canvas, "Icon", {ui::Anchor::TopLeft, {18.0f, 14.0f}, {30.0f, 30.0f}}, "trophy", ui::palette::Accent);
  auto& title = ui::AddText(canvas, "Title", {ui::Anchor::TopLeft, {56.0f, 10.0f}, {400.0f, 38.0f}}, "", 26.0f);
  title.Bold = true;
  Label(title, "Menu.Leaderboards");

  BuildBoard(canvas, controller);
  BuildSide(canvas, controller);

  auto& back = ui::AddButton(canvas, "BackButton", {ui::Anchor::BottomRight, {-16.0f, -14.0f}, {kSideWidth, 44.0f}}, "",
                             "arrow_left");
  back.Color = ui::palette::PanelLight;
  back.Rounding = 22.0f;
  if (HasTranslation("Menu.Back"))
    back.CaptionKey = "Menu.Back";
  else
    back.Caption = MenuText("Menu.Back");
  back.OnClick.calls.push_back({kBoardsObject, "LeaderboardController.BackToMenu", {}, false});
}

}  // namespace larkspur::content
