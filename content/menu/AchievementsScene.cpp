#include "menu/AchievementsScene.h"

#include <string>

#include "menu/LevelOptionsScene.h"
#include "menu/MenuLabel.h"
#include "menu/MenuScene.h"
#include "progress/AchievementController.h"
#include "ui/UiBuilder.h"

namespace larkspur::content {

namespace {

namespace ui = lark::ui;
using lark::GameObject;
using ui::Anchor;
using ui::TextAnchor;

constexpr float kAchievementCardWidth = 640.0f;
constexpr float kAchievementRowHeight = 44.0f;
constexpr float kAchievementRowGap = 3.0f;
constexpr float kAchievementCardPad = 12.0f;
constexpr glm::vec4 kAchievementRowColour{1.0f, 1.0f, 1.0f, 0.05f};
constexpr glm::vec4 kGold{1.0f, 0.84f, 0.2f, 1.0f};

ui::Button& RoundButton(GameObject& parent, const std::string& name, const ui::Placement& p, const char* icon,
                        const char* operation, glm::vec4 colour) {
  auto& b = ui::AddButton(parent, name, p, "", icon);
  b.Color = colour;
  b.Rounding = p.size.y * 0.5f;
  b.OnClick.calls.push_back({kAchievementsObject, operation, {}, false});
  return b;
}

}  // namespace

void BuildAchievementsScreen(lark::Scene& scene) {
  BuildMenuBackdrop(scene);
  auto& controllerObj = scene.CreateObject(kAchievementsObject);
  auto& controller = controllerObj.AddComponent<AchievementController>();

  GameObject& canvas = ui::AddCanvas("Interface");
  auto& title = ui::AddText(canvas, "Title", {Anchor::TopLeft, {30.0f, 16.0f}, {400.0f, 46.0f}}, "", 34.0f);
  title.Bold = true;
  Label(title, "Achievements.Title");

  // The points earned, top right.
  auto& total =
      ui::AddPanel(canvas, "Total", {Anchor::TopRight, {-24.0f, 18.0f}, {230.0f, 56.0f}}, ui::palette::Panel, 16.0f);
  ui::AddImage(total.gameObject(), "Trophy", {Anchor::Left, {10.0f, 0.0f}, {38.0f, 38.0f}}, "trophy", kGold)
      .RaycastTarget = false;
  auto& totalCaption = ui::AddText(total.gameObject(), "Caption", {Anchor::TopLeft, {56.0f, 6.0f}, {164.0f, 20.0f}}, "",
                                   14.0f, TextAnchor::MiddleLeft);
  totalCaption.Color = ui::palette::TextDim;
  Label(totalCaption, "Achievements.Points");
  auto& totalValue =
      ui::AddText(total.gameObject(), "TotalAchievementPoints", {Anchor::TopLeft, {56.0f, 24.0f}, {164.0f, 28.0f}}, "0",
                  24.0f, TextAnchor::MiddleLeft);
  totalValue.Bold = true;
  totalValue.Color = kGold;
  controller.TotalAchievementPoints = &totalValue;

  // The card with one row per achievement of the page.
  const float cardHeight =
      kAchievementRows * kAchievementRowHeight + (kAchievementRows - 1) * kAchievementRowGap + 2 * kAchievementCardPad;
  auto& card = ui::AddPanel(canvas, "Card", {Anchor::Top, {0.0f, 80.0f}, {kAchievementCardWidth, cardHeight}},
                            ui::palette::Panel, 18.0f);
  card.Shadow = 10.0f;
  controller.MyCanvas = card.gameObject();
  for (int r = 0; r < kAchievementRows; ++r) {
    const float y = kAchievementCardPad + r * (kAchievementRowHeight + kAchievementRowGap);
    auto& row = ui::AddPanel(card.gameObject(), "Row " + std::to_string(r + 1),
                             {Anchor::TopLeft,
                              {kAchievementCardPad, y},
                              {kAchievementCardWidth - 2 * kAchievementCardPad, kAchievementRowHeight}},
                             kAchievementRowColour, 10.0f);
    row.RaycastTarget = false;
    GameObject& rowObj = row.gameObject();
    auto& medal = ui::AddImage(rowObj, "Medal", {Anchor::Left, {8.0f, 0.0f}, {32.0f, 32.0f}}, "trophy",
                               AchievementController::kNotEarnedColor);
    medal.RaycastTarget = false;
    auto& name = ui::AddText(rowObj, "Title", {Anchor::TopLeft, {52.0f, 3.0f}, {470.0f, 22.0f}}, "", 17.0f,
                             TextAnchor::MiddleLeft);
    name.Bold = true;
    name.BestFit = true;
    auto& description = ui::AddText(rowObj, "Description", {Anchor::TopLeft, {52.0f, 24.0f}, {470.0f, 18.0f}}, "",
                                    13.0f, TextAnchor::MiddleLeft);
    description.Color = ui::palette::TextDim;
    description.BestFit = true;
    auto& points = ui::AddText(rowObj, "Points", {Anchor::Right, {-12.0f, 0.0f}, {64.0f, 36.0f}}, "", 22.0f,
                               TextAnchor::MiddleRight);
    points.Bold = true;
    points.Color = kGold;
    controller.AchievementImage.emplace_back(medal);
    controller.AchievementTitles.emplace_back(name);
    controller.AchievementDescriptions.emplace_back(description);
    controller.AchievementValues.emplace_back(points);
  }

  // Page turns under the card, back and reset along the bottom.
  const float turnY = 80.0f + cardHeight + 8.0f;
  RoundButton(canvas, "PrevPage", {Anchor::Top, {-40.0f, turnY}, {60.0f, 44.0f}}, "arrow_left",
              "AchievementController.PrevPage", ui::palette::PanelLight);
  RoundButton(canvas, "NextPage", {Anchor::Top, {40.0f, turnY}, {60.0f, 44.0f}}, "arrow_right",
              "AchievementController.NextPage", ui::palette::Accent);
  auto& back = AddRoadButton(canvas, "BackButton", "Menu.Back", "arrow_left", Anchor::BottomLeft, {20.0f, -18.0f},
                             {210.0f, 48.0f}, false);
  back.OnClick.calls.push_back({kAchievementsObject, "AchievementController.BackToMenu", {}, false});
  auto& reset = AddRoadButton(canvas, "DeleteAllButton", "Achievements.DeleteAll", "close", Anchor::BottomRight,
                              {-20.0f, -18.0f}, {190.0f, 44.0f}, false);
  reset.Color = {0.45f, 0.16f, 0.19f, 0.92f};
  reset.FontSize = 18.0f;
  reset.OnClick.calls.push_back({kAchievementsObject, "AchievementController.DeleteAllAchievements", {}, false});
}

}  // namespace larkspur::content
