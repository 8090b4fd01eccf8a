#pragma once
// FarmLand's four missions (1 to 4), read from data/missions/FarmLand.json: the waypoints name
// the level's station triggers and distances along "MainSpline".
#include "core/Scene.h"
#include "interface/DrivingInterface.h"
#include "missions/MissionController.h"
#include "train/TrainController.h"

namespace larkspur::content {

MissionController& AddFarmLandMissions(lark::Scene& scene, TrainController& player, const DrivingInterface& ui);

}  // namespace larkspur::content
