#pragma once
// A level's missions from its mission file (data/missions/<Level>.json), so a level author
// writes them once, as data. The file holds {"missions": [ ... ]}; each entry sets the fields
// of one MissionInfo by name ("MissionID", "MissionName", "MissionStart", "StartStopped",
// "StartPassengerPickup", "StartDecouple", "EndStopTrain", "EndPassengerPickup",
// "RequirePassengerTrain", "RequireFreighTrain", "ForceShuntingSet", "ShuntingSet",
// "StartCameraDistance") and gives its "route": waypoints in the order they are passed, each
// {"object": "<scene path>"} (a station trigger, a siding's marker) or
// {"track": "<spline name>", "at": <metres from its start>}, with an optional "radius";
// "train" ("freight" or "passenger") is what the mission screen shows of it. Keys beginning
// with "_" are notes.
//
//   content::AddLevelMissions(scene, lark::AssetPath("missions/FarmLand.json"),
//                             {.train = player, .boxes = ui.missions});
//
// It makes the object named "Missions" with the MissionController, one hidden object per
// mission with its MissionInfo and WaypointRoute, and the waypoint arrow. A file that cannot
// be read, or an entry that is wrong, is reported in one error line and left out.
#include <string>

#include "core/Scene.h"
#include "interface/MissionBoxes.h"
#include "missions/MissionController.h"
#include "train/TrainController.h"

namespace larkspur::content {

struct LevelMissionsParts {
  TrainController* train = nullptr;
  MissionBoxes boxes;
  lark::Component* orbitCamera = nullptr;   // BetterMouseOrbit, for StartCameraDistance
  lark::Component* shuntingSets = nullptr;  // ShuntingSetController, for ForceShuntingSet
};

MissionController& AddLevelMissions(lark::Scene& scene, const std::string& file, const LevelMissionsParts& parts);

// The text of a mission file read into mission objects under `root` (tests build from text).
// Returns the number of missions made; each fault is one error line naming `fileName`.
int BuildMissionsFromText(const lark::Scene& scene, const std::string& text, const std::string& fileName,
                          lark::GameObject& root, MissionController& controller, const LevelMissionsParts& parts);

}  // namespace larkspur::content
