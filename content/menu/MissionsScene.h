#pragma once
// The mission screen "Missions" (build index 5): the main menu's station backdrop behind the
// list of the game's 35 missions (one button each, ticked when completed), the progress
// "n/35" and the reward tiers; choosing a mission opens its details (number, name, kind of
// train, completion, a picture of its level) with start and back to the list.
//
// The names and kinds of train come from the levels' mission files (data/missions/<Level>.json,
// "MissionName" and "train"); a mission whose level has no file yet shows as "Mission <n>".
#include <string>
#include <vector>

#include "core/Scene.h"

namespace larkspur::content {

inline constexpr int kMissionsBuildIndex = 5;
inline constexpr const char* kMissionScreenObject = "MissionScreen";

struct MissionListing {
  std::string name;
  bool freight = false;
};
// The 35 missions as the screen lists them (index i is mission i + 1).
std::vector<MissionListing> ReadMissionListing();

void BuildMissionsScreen(lark::Scene& scene);

}  // namespace larkspur::content
