// Everything content/menu registers: the menu screens' scenes (the real ones first, then a
// placeholder for each screen not built yet) and the camera swing.
#include "ContentRegistration.h"
#include "core/Runtime.h"
#include "menu/AchievementsScene.h"
#include "menu/CameraSwing.h"
#include "menu/InfoScreens.h"
#include "menu/LeaderboardsScene.h"
#include "menu/LevelOptionsScene.h"
#include "menu/Menu3D.h"
#include "menu/MenuScene.h"
#include "menu/MissionsScene.h"
#include "menu/OptionsScene.h"
#include "menu/PlaceholderScreens.h"
#include "menu/TrainChooserScene.h"

namespace larkspur::content {

void RegisterMenu() {
  LARK_REGISTER(CameraSwing);
  auto& rt = lark::Runtime::Get();
  rt.RegisterScene({scenes::LevelOptions, kLevelOptionsBuildIndex, "", BuildLevelOptions});
  rt.RegisterScene({scenes::Leaderboards, kLeaderboardsBuildIndex, "", BuildLeaderboards});
  rt.RegisterScene({scenes::Menu3d, kMenuBuildIndex, "", BuildMenu3d});
  rt.RegisterScene({scenes::TrainChooser, kTrainChooserBuildIndex, "", BuildTrainChooser});
  rt.RegisterScene({scenes::Options, kOptionsBuildIndex, "", BuildOptions});
  rt.RegisterScene({scenes::Achievements, kAchievementsBuildIndex, "", BuildAchievementsScreen});
  rt.RegisterScene({scenes::Missions, kMissionsBuildIndex, "", BuildMissionsScreen});
  rt.RegisterScene({scenes::MoreInfo, kMoreInfoBuildIndex, "", BuildMoreInfo});
  rt.RegisterScene({scenes::MoreGames, kMoreGamesBuildIndex, "", BuildMoreGames});
  RegisterPlaceholderScreens();
}

}  // namespace larkspur::content
