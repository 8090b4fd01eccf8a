#include "menu/MissionsScene.h"

#include <fstream>
#include <map>
#include <sstream>

#include "core/JsonText.h"
#include "core/Log.h"
#include "core/Paths.h"
#include "menu/LevelOptionsScene.h"
#include "menu/MenuLabel.h"
#include "menu/MenuScene.h"
#include "missions/MissionCatalogue.h"
#include "missions/MissionDetailsGUI.h"
#include "missions/MissionListGUI.h"
#include "missions/MissionRewards.h"
#include "ui/UiBuilder.h"

namespace larkspur::content {

namespace {

namespace ui = lark::ui;
using lark::GameObject;
using ui::Anchor;
using ui::TextAnchor;

constexpr int kColumns = 7;
constexpr glm::vec2 kTile{70.0f, 40.0f};
constexpr float kTileGap = 6.0f;
constexpr glm::vec4 kGrey{0.55f, 0.58f, 0.62f, 1.0f};
constexpr glm::vec4 kTick{0.13f, 0.80f, 0.41f, 1.0f};

// Names and kinds of train of one level's file, by mission number.
void ReadLevelFile(const std::string& scene, std::map<int, MissionListing>& out) {
  const std::string path = lark::AssetPath("missions/" + scene + ".json");
  std::ifstream in(path, std::ios::binary);
  if (!in) return;  // the level's missions are not authored yet
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json doc;
  std::string error;
  if (lark::ReadJsonText(text.str(), doc, error) != lark::JsonFault::None || !doc.is_object() ||
      !doc.contains("missions") || !doc["missions"].is_array()) {
    lark::Log::Error("Error in mission file " + path + ": " + (error.empty() ? "it needs a \"missions\" list" : error));
    return;
  }
  for (const auto& m : doc["missions"]) {
    if (!m.is_object() || !m.contains("MissionID") || !m["MissionID"].is_number_integer()) continue;
    MissionListing& entry = out[m["MissionID"].get<int>()];
    if (m.contains("MissionName") && m["MissionName"].is_string()) entry.name = m["MissionName"].get<std::string>();
    entry.freight = m.value("train", std::string()) == "freight";
  }
}

}  // namespace

std::vector<MissionListing> ReadMissionListing() {
  std::map<std::string, std::map<int, MissionListing>> byScene;
  std::vector<MissionListing> list(missions::kMissionCount);
  for (int id = 1; id <= missions::kMissionCount; ++id) {
    const std::string scene = missions::SceneOf(id);
    if (!byScene.contains(scene)) ReadLevelFile(scene, byScene[scene]);
    auto& found = byScene[scene];
    MissionListing& entry = list[static_cast<std::size_t>(id - 1)];
    if (auto it = found.find(id); it != found.end()) entry = it->second;
    if (entry.name.empty()) entry.name = "Mission " + std::to_string(id);
  }
  return list;
}

void BuildMissionsScreen(lark::Scene& scene) {
  BuildMenuBackdrop(scene);
  auto& screenObj = scene.CreateObject(kMissionScreenObject);
  auto& list = screenObj.AddComponent<MissionListGUI>();
  auto& details = screenObj.AddComponent<MissionDetailsGUI>();
  auto& rewards = screenObj.AddComponent<MissionRewards>();
  list.MyMissionDetailGUI = &details;
  rewards.MyMissionListGUI = &list;
  list.LevelUnlocked = "check";
  list.LevelLocked = "play";
  details.FreightStock = "cars";
  details.PassengerStock = "station";

  GameObject& canvas = ui::AddCanvas("Interface");
  auto& title = ui::AddText(canvas, "Title", {Anchor::TopLeft, {30.0f, 16.0f}, {400.0f, 46.0f}}, "", 34.0f);
  title.Bold = true;
  Label(title, "Missions.Title");
  auto& progress =
      ui::AddPanel(canvas, "Progress", {Anchor::TopRight, {-24.0f, 18.0f}, {150.0f, 52.0f}}, ui::palette::Panel, 16.0f);
  ui::AddImage(progress.gameObject(), "Tick", {Anchor::Left, {10.0f, 0.0f}, {32.0f, 32.0f}}, "check", kTick)
      .RaycastTarget = false;
  auto& progressText =
      ui::AddText(progress.gameObject(), "MissionProgressText", {Anchor::Left, {50.0f, 0.0f}, {92.0f, 40.0f}}, "0/35",
                  26.0f, TextAnchor::MiddleLeft);
  progressText.Bold = true;
  list.MissionProgressText = &progressText;

  // The list: seven columns of numbered tiles, and the reward tiers under them.
  const std::vector<MissionListing> listing = ReadMissionListing();
  const int rows = (missions::kMissionCount + kColumns - 1) / kColumns;
  const glm::vec2 gridSize{kColumns * kTile.x + (kColumns - 1) * kTileGap, rows * kTile.y + (rows - 1) * kTileGap};
  const float listHeight = 16.0f + gridSize.y + 14.0f + 22.0f + 40.0f + 12.0f;
  auto& listPanel = ui::AddPanel(canvas, "MissionList", {Anchor::Top, {0.0f, 76.0f}, {gridSize.x + 32.0f, listHeight}},
                                 ui::palette::Panel, 18.0f);
  listPanel.Shadow = 10.0f;
  GameObject& listObj = listPanel.gameObject();
  list.GUIMissionList = listObj;
  for (int i = 0; i < missions::kMissionCount; ++i) {
    const glm::vec2 at{16.0f + (i % kColumns) * (kTile.x + kTileGap), 16.0f + (i / kColumns) * (kTile.y + kTileGap)};
    auto& tile =
        ui::AddButton(listObj, "Mission " + std::to_string(i + 1), {Anchor::TopLeft, at, kTile}, std::to_string(i + 1));
    tile.Color = ui::palette::PanelLight;
    tile.Rounding = 12.0f;
    tile.FontSize = 18.0f;
    tile.OnClick.calls.push_back({kMissionScreenObject, "MissionListGUI.StartMission", {lark::Value(i + 1)}, true});
    auto& mark =
        ui::AddImage(tile.gameObject(), "State", {Anchor::TopRight, {-4.0f, 4.0f}, {16.0f, 16.0f}}, "play", kGrey);
    mark.RaycastTarget = false;
    list.MissionButtons.emplace_back(mark);
    list.MissionNames.push_back(listing[static_cast<std::size_t>(i)].name);
    list.MissionFreight.push_back(listing[static_cast<std::size_t>(i)].freight ? 1 : 0);
    details.LevelImages.push_back(std::string("ui/levels/") + missions::SceneOf(i + 1) + ".png");
  }
  // Reward tiers: 0, 10, 20 and 30 missions, joined by arrows; reached ones turn green.
  const float tiersY = 16.0f + gridSize.y + 14.0f;
  auto& tiersCaption = ui::AddText(listObj, "RewardsCaption", {Anchor::TopLeft, {16.0f, tiersY}, {200.0f, 20.0f}}, "",
                                   14.0f, TextAnchor::MiddleLeft);
  tiersCaption.Color = ui::palette::TextDim;
  Label(tiersCaption, "Missions.Rewards");
  const char* tierKeys[] = {"Missions.Reward0", "Missions.Reward10", "Missions.Reward20", "Missions.Reward30"};
  lark::Ref<ui::Text>* tierTexts[] = {&rewards.Text0, &rewards.Text10, &rewards.Text20, &rewards.Text30};
  lark::Ref<ui::Image>* tierArrows[] = {nullptr, &rewards.Arrow10, &rewards.Arrow20, &rewards.Arrow30};
  const float tierWidth = (gridSize.x - 3 * 22.0f) / 4.0f;
  for (int t = 0; t < 4; ++t) {
    const float x = 16.0f + t * (tierWidth + 22.0f);
    auto& text =
        ui::AddText(listObj, std::string("Tier ") + std::to_string(t * 10),
                    {Anchor::TopLeft, {x, tiersY + 22.0f}, {tierWidth, 40.0f}}, "", 13.0f, TextAnchor::MiddleCenter);
    text.Wrap = true;
    text.Bold = true;
    text.Color = kGrey;
    Label(text, tierKeys[t]);
    *tierTexts[t] = &text;
    if (tierArrows[t]) {
      auto& arrow = ui::AddImage(listObj, std::string("Arrow ") + std::to_string(t * 10),
                                 {Anchor::TopLeft, {x - 20.0f, tiersY + 32.0f}, {18.0f, 18.0f}}, "arrow_right", kGrey);
      arrow.RaycastTarget = false;
      *tierArrows[t] = &arrow;
    }
  }

  // The details panel (hidden until a mission is chosen).
  auto& detailPanel =
      ui::AddPanel(canvas, "MissionDetails", {Anchor::Top, {0.0f, 84.0f}, {620.0f, 300.0f}}, ui::palette::Panel, 18.0f);
  detailPanel.Shadow = 10.0f;
  GameObject& d = detailPanel.gameObject();
  list.GUIMissionDetails = d;
  auto& picture =
      ui::AddImage(d, "MissionLevel", {Anchor::TopLeft, {18.0f, 18.0f}, {288.0f, 162.0f}}, "ui/levels/FarmLand.png");
  picture.RaycastTarget = false;
  details.MissionLevel = &picture;
  auto& number = ui::AddText(d, "MissionIDText", {Anchor::TopLeft, {324.0f, 18.0f}, {80.0f, 48.0f}}, "", 40.0f,
                             TextAnchor::MiddleLeft);
  number.Bold = true;
  number.Color = ui::palette::Accent;
  details.MissionIDText = &number;
  auto& name = ui::AddText(d, "MissionNameText", {Anchor::TopLeft, {324.0f, 70.0f}, {280.0f, 70.0f}}, "", 20.0f,
                           TextAnchor::UpperLeft);
  name.Bold = true;
  name.Wrap = true;
  details.MissionNameText = &name;
  auto& stockImage1 = ui::AddImage(d, "MissionStockImage1", {Anchor::TopLeft, {324.0f, 146.0f}, {30.0f, 30.0f}}, "cars",
                                   ui::palette::TextDim);
  auto& stockImage2 = ui::AddImage(d, "MissionStockImage2", {Anchor::TopLeft, {356.0f, 146.0f}, {30.0f, 30.0f}}, "cars",
                                   ui::palette::TextDim);
  stockImage1.RaycastTarget = stockImage2.RaycastTarget = false;
  details.MissionStockImage1 = &stockImage1;
  details.MissionStockImage2 = &stockImage2;
  auto& stock = ui::AddText(d, "MissionStock", {Anchor::TopLeft, {394.0f, 146.0f}, {200.0f, 30.0f}}, "", 18.0f,
                            TextAnchor::MiddleLeft);
  details.MissionStock = &stock;
  auto& completedCaption = ui::AddText(d, "CompletedCaption", {Anchor::TopLeft, {18.0f, 192.0f}, {160.0f, 30.0f}}, "",
                                       18.0f, TextAnchor::MiddleLeft);
  completedCaption.Color = ui::palette::TextDim;
  Label(completedCaption, "Missions.Completed");
  auto& completion = ui::AddText(d, "MissionCompletion", {Anchor::TopLeft, {180.0f, 192.0f}, {60.0f, 30.0f}}, "0",
                                 22.0f, TextAnchor::MiddleLeft);
  completion.Bold = true;
  details.MissionCompletion = &completion;
  auto& cancel = AddRoadButton(d, "CancelButton", "Missions.Cancel", "arrow_left", Anchor::BottomLeft, {18.0f, -16.0f},
                               {220.0f, 48.0f}, false);
  cancel.OnClick.calls.push_back({kMissionScreenObject, "MissionListGUI.CalncelStartMission", {}, false});
  auto& start = AddRoadButton(d, "StartButton", "Missions.Start", "play", Anchor::BottomRight, {-18.0f, -16.0f},
                              {230.0f, 48.0f}, true);
  start.OnClick.calls.push_back({kMissionScreenObject, "MissionDetailsGUI.StartLevel", {}, false});
  d.SetActiveFlag(false);

  auto& back = AddRoadButton(canvas, "BackButton", "Menu.Back", "arrow_left", Anchor::BottomLeft, {20.0f, -18.0f},
                             {210.0f, 48.0f}, false);
  back.OnClick.calls.push_back({kMissionScreenObject, "MissionDetailsGUI.BackToMenu", {}, false});
}

}  // namespace larkspur::content
