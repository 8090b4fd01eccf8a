// Everything game/missions registers: a level's missions (info, route, controller, help box)
// and the mission screens (list, details, rewards).
#include "missions/Registration.h"
#include "missions/MissionController.h"
#include "missions/MissionDetailsGUI.h"
#include "missions/MissionInfo.h"
#include "missions/MissionListGUI.h"
#include "missions/MissionMessage.h"
#include "missions/MissionRewards.h"
#include "missions/WaypointRoute.h"

namespace larkspur {

void RegisterMissions() {
  LARK_REGISTER(MissionInfo);
  LARK_REGISTER(WaypointRoute);
  LARK_REGISTER(MissionMessage);
  LARK_REGISTER(MissionController);
  LARK_REGISTER(MissionListGUI);
  LARK_REGISTER(MissionDetailsGUI);
  LARK_REGISTER(MissionRewards);
}

}  // namespace larkspur
