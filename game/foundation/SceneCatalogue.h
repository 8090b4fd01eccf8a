#pragma once
// The scene catalogue: every scene the game knows, by the name it is registered and stored
// under and its build index. Code names a scene only through these constants:
//
//   if (CurrentLevelName == scenes::Subway) ...;   rt.QueueSceneLoad(scenes::Menu3d);
//
// The names are stored ("LevelRequested") and written in scene files: they never change.
#include <string_view>

namespace larkspur::scenes {

// The menu screens.
inline constexpr const char* Menu3d = "Menu3d";
inline constexpr const char* LevelOptions = "LevelOptions";
inline constexpr const char* TrainChooser = "TrainChooser";
inline constexpr const char* TrackChooser = "TrackChooser";
inline constexpr const char* Options = "Options";
inline constexpr const char* Achievements = "Achievements";
inline constexpr const char* Missions = "Missions";
inline constexpr const char* Leaderboards = "Leaderboards";
inline constexpr const char* MoreInfo = "MoreInfo";
inline constexpr const char* MoreGames = "MoreGames";

// The levels.
inline constexpr const char* FarmLand = "FarmLand";
inline constexpr const char* EnglishCountry = "EnglishCountry";
inline constexpr const char* MountainTrail = "MountainTrail";
inline constexpr const char* IndianScene = "IndianScene";
inline constexpr const char* Subway = "Subway";
inline constexpr const char* Metro = "Metro";
inline constexpr const char* City = "City";
inline constexpr const char* AirportRun = "AirportRun";
inline constexpr const char* Desert = "Desert";
inline constexpr const char* KidsScene = "KidsScene";
inline constexpr const char* CaliforniaCoast = "CaliforniaCoast";
inline constexpr const char* Japan = "Japan";
inline constexpr const char* CustomEnvironment = "CustomEnvironment";
inline constexpr const char* ShuntingYard = "ShuntingYard";
inline constexpr const char* LasVegas = "LasVegas";
inline constexpr const char* PolishLevel = "PolishLevel";
inline constexpr const char* Austria = "Austria";
inline constexpr const char* SplineSandBox = "SplineSandBox";

// Tool scenes: the model viewer and the driving interface's preview states
// ("DrivingPreview" + state name, build indices from kDrivingPreviewBuildIndex on).
inline constexpr const char* Viewer = "Viewer";
inline constexpr const char* DrivingPreview = "DrivingPreview";

// Build indices of the scenes that are built; -1 for a scene not built yet.
inline constexpr int kMenu3dBuildIndex = 0;
inline constexpr int kLevelOptionsBuildIndex = 1;
inline constexpr int kTrainChooserBuildIndex = 2;
inline constexpr int kTrackChooserBuildIndex = 9;
inline constexpr int kFarmLandBuildIndex = 10;
inline constexpr int kCustomEnvironmentBuildIndex = 22;
inline constexpr int kShuntingYardBuildIndex = 23;
inline constexpr int kViewerBuildIndex = 900;
inline constexpr int kDrivingPreviewBuildIndex = 950;

struct SceneInfo {
  const char* name;
  int buildIndex;  // -1: not built yet
};

// Every scene of the game, menus first, then the levels in the main menu's order.
inline constexpr SceneInfo kCatalogue[] = {
    {Menu3d, kMenu3dBuildIndex},
    {LevelOptions, kLevelOptionsBuildIndex},
    {TrainChooser, kTrainChooserBuildIndex},
    {TrackChooser, kTrackChooserBuildIndex},
    {Options, -1},
    {Achievements, -1},
    {Missions, -1},
    {Leaderboards, -1},
    {MoreInfo, -1},
    {MoreGames, -1},
    {EnglishCountry, -1},
    {MountainTrail, -1},
    {FarmLand, kFarmLandBuildIndex},
    {IndianScene, -1},
    {Subway, -1},
    {Metro, -1},
    {City, -1},
    {AirportRun, -1},
    {Desert, -1},
    {KidsScene, -1},
    {CaliforniaCoast, -1},
    {Japan, -1},
    {CustomEnvironment, kCustomEnvironmentBuildIndex},
    {ShuntingYard, kShuntingYardBuildIndex},
    {LasVegas, -1},
    {PolishLevel, -1},
    {Austria, -1},
    {SplineSandBox, -1},
    {Viewer, kViewerBuildIndex},
};

// The catalogue entry of a scene name, or nullptr.
constexpr const SceneInfo* Find(std::string_view name) {
  for (const SceneInfo& s : kCatalogue) {
    if (name == s.name) return &s;
  }
  return nullptr;
}

}  // namespace larkspur::scenes
