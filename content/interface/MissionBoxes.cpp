#include "interface/MissionBoxes.h"

#include "text/Localization.h"
#include "ui/UiBuilder.h"

namespace larkspur::content {

namespace {

namespace ui = lark::ui;
using lark::GameObject;
using ui::Anchor;
using ui::TextAnchor;

constexpr glm::vec4 kGlass{0.06f, 0.08f, 0.12f, 0.88f};
constexpr glm::vec4 kMissionGreen{0.13f, 0.80f, 0.41f, 1.0f};
constexpr glm::vec4 kArrowAmber{1.0f, 0.72f, 0.12f, 1.0f};

// Placements in the 800 x 480 reference layout: the help box where the pop-up shows (the two
// give way to each other), high enough to leave the arrow over the engine in sight; the chip
// right of the clock; the completion panel in the middle.
constexpr ui::Placement kHelpBox{Anchor::Top, {0, 46}, {440, 58}};
constexpr ui::Placement kHelpIcon{Anchor::Left, {12, 0}, {38, 38}};
constexpr ui::Placement kHelpText{Anchor::Left, {60, 0}, {368, 50}};
constexpr ui::Placement kDistanceChip{Anchor::Top, {140, 10}, {132, 28}};
constexpr ui::Placement kDistanceIcon{Anchor::Left, {6, 0}, {22, 22}};
constexpr ui::Placement kDistanceText{Anchor::Left, {32, 0}, {94, 24}};
constexpr ui::Placement kNextPanel{Anchor::Center, {0, 60}, {380, 150}};
constexpr ui::Placement kNextTitle{Anchor::Top, {0, 14}, {340, 34}};
constexpr ui::Placement kNextMission{Anchor::Bottom, {-92, -18}, {168, 48}};
constexpr ui::Placement kFreeRide{Anchor::Bottom, {92, -18}, {168, 48}};

ui::Text& Line(GameObject& parent, const char* name, const ui::Placement& p, float size, TextAnchor align, bool bold,
               glm::vec4 color = ui::palette::TextLight) {
  auto& t = ui::AddText(parent, name, p, "", size, align);
  t.Bold = bold;
  t.Color = color;
  t.BestFit = true;
  return t;
}

ui::Button& PanelButton(GameObject& parent, const char* name, const ui::Placement& p, const char* key, const char* icon,
                        glm::vec4 color, const char* operation) {
  auto& b = ui::AddButton(parent, name, p, lark::Localize(key), icon);
  b.Color = color;
  b.Rounding = 24.0f;
  b.FontSize = 17.0f;
  b.OnClick.calls.push_back({kMissionsObject, operation, {}, false});
  return b;
}

}  // namespace

MissionBoxes AddMissionBoxes(GameObject& popupCanvas, GameObject& popup, ui::Text& title, ui::Text& value,
                             ui::Text& description) {
  MissionBoxes out;

  auto& helpPanel = ui::AddPanel(popupCanvas, "MissionHelp", kHelpBox, kGlass, 16.0f);
  helpPanel.Shadow = 8.0f;
  helpPanel.RaycastTarget = false;
  auto& icon = ui::AddImage(helpPanel.gameObject(), "HelpIcon", kHelpIcon, "play", kArrowAmber);
  icon.RaycastTarget = false;
  auto& text = Line(helpPanel.gameObject(), "MessageText", kHelpText, 17.0f, TextAnchor::MiddleLeft, true);
  text.Wrap = true;
  helpPanel.gameObject().SetActiveFlag(false);
  out.helpBox = &helpPanel.gameObject();

  // The components sit on the canvas, not on the boxes they hide, so their timers outlive a
  // hidden box.
  auto& help = popupCanvas.AddComponent<MissionMessage>();
  help.MessageBox = helpPanel.gameObject();
  help.MessageText = &text;
  help.HelpIcon = &icon;
  out.help = &help;

  auto& achievements = popupCanvas.AddComponent<AchievementMessage>();
  achievements.MessageBox = popup;
  achievements.AchievementTitle = &title;
  achievements.AchievementValue = &value;
  achievements.AchievementDescription = &description;
  achievements.MyMissionMessage = &help;
  out.achievementMessage = &achievements;

  auto& chip = ui::AddPanel(popupCanvas, "WaypointDistance", kDistanceChip, kGlass, 14.0f);
  chip.RaycastTarget = false;
  ui::AddImage(chip.gameObject(), "Flag", kDistanceIcon, "arrow_up", kArrowAmber).RaycastTarget = false;
  out.distanceText = &Line(chip.gameObject(), "Distance", kDistanceText, 16.0f, TextAnchor::MiddleLeft, true);
  chip.gameObject().SetActiveFlag(false);
  out.distancePanel = &chip.gameObject();

  auto& next = ui::AddPanel(popupCanvas, "NextMission", kNextPanel, kGlass, 20.0f);
  next.Shadow = 12.0f;
  Line(next.gameObject(), "Title", kNextTitle, 22.0f, TextAnchor::MiddleCenter, true, kMissionGreen)
      .SetText(lark::Localize("Mission.WhatNext"));
  PanelButton(next.gameObject(), "NextMissionButton", kNextMission, "Mission.NextMission", "play", kMissionGreen,
              "MissionController.NextStepsNextMission");
  PanelButton(next.gameObject(), "FreeRideButton", kFreeRide, "Mission.FreeRide", "engine", ui::palette::PanelLight,
              "MissionController.NextStepsFreeRide");
  next.gameObject().SetActiveFlag(false);
  out.nextMissionPanel = &next.gameObject();
  return out;
}

}  // namespace larkspur::content
