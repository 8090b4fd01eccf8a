#pragma once
// The parts of the driving interface that missions and achievements use, on the pop-up's
// canvas: the achievement pop-up's component (AchievementMessage), the mission help box
// (MissionMessage: icon and one line), the distance chip of the waypoint arrow and the panel
// offered when a mission is complete (next mission or free ride, calling the level's
// MissionController on the object named kMissionsObject). Every level has them, with or
// without missions, so an achievement earned anywhere is announced.
#include "core/GameObject.h"
#include "missions/MissionMessage.h"
#include "progress/AchievementMessage.h"
#include "ui/Text.h"

namespace larkspur::content {

inline constexpr const char* kMissionsObject = "Missions";

struct MissionBoxes {
  AchievementMessage* achievementMessage = nullptr;
  MissionMessage* help = nullptr;
  lark::GameObject* helpBox = nullptr;
  lark::GameObject* distancePanel = nullptr;  // hidden until a route runs
  lark::ui::Text* distanceText = nullptr;
  lark::GameObject* nextMissionPanel = nullptr;  // hidden until a mission is complete
};

// `popupCanvas` holds the achievement pop-up box `popup` and its three labels.
MissionBoxes AddMissionBoxes(lark::GameObject& popupCanvas, lark::GameObject& popup, lark::ui::Text& title,
                             lark::ui::Text& value, lark::ui::Text& description);

}  // namespace larkspur::content
