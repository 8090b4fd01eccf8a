// Pictures of missions and achievements as the player sees them, drawn by the real renderer:
// a mission starting and under way (help box, waypoint arrow over the engine, distance chip),
// its completion with the next-mission panel, the achievement pop-up it held back, and the
// achievements and mission screens. Made only on request, under a display:
//   LARKSPUR_PICTURES_DIR=docs/screenshots xvfb-run -a -s "-screen 0 1280x720x24"
//       build/tests/test_content_levels --gtest_filter='MissionPictures.*'
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "PictureWindow.h"
#include "app/Application.h"
#include "camera/BetterMouseOrbit.h"
#include "core/Runtime.h"
#include "foundation/StoredKeys.h"
#include "missions/MissionController.h"
#include "missions/MissionListGUI.h"
#include "missions/WaypointRoute.h"
#include "progress/AchievementStatus.h"
#include "render/Image.h"
#include "store/SettingsStore.h"
#include "train/TrainController.h"

namespace larkspur::content {
namespace {

using lark::SettingsStore;

struct Shooter {
  lark::Application& app;
  std::filesystem::path dir;
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app.RunFrame(1.0 / 60);
  }
  // Game time in quarter-second frames: software drawing under a virtual display is slow.
  void Wait(double seconds) {
    for (double t = 0.0; t < seconds; t += 0.25) app.RunFrame(0.25);
  }
  // Takes the picture; returns it read back.
  lark::Image Shoot(const char* file) {
    const std::string path = (dir / file).string();
    app.RequestScreenshot(path);
    app.RunFrame(1.0 / 60);
    EXPECT_EQ(app.lastScreenshot(), path);
    lark::Image img;
    EXPECT_TRUE(lark::ReadImageFile(path, img)) << path;
    return img;
  }
};

// The orbit camera behind and above the train, a little to its left.
void Frame(TrainController& train, float distance) {
  auto* orbit = lark::FindTagged("MainCamera")->FindComponent<BetterMouseOrbit>();
  const glm::vec3 f = train.transform().forward();
  orbit->x = -(glm::degrees(std::atan2(-f.x, -f.z)) - 30.0f);
  orbit->y = 22.0f;
  orbit->distance = distance;
  orbit->Place();
}

TEST(MissionPictures, InALevel) {
  const std::filesystem::path dir = larkspur::test::PicturesDir();
  if (dir.empty()) GTEST_SKIP() << "set LARKSPUR_PICTURES_DIR and run under a display";
  larkspur::test::PictureWindow window("lark-mission-pictures");
  lark::Application& app = window.app();
  ASSERT_TRUE(app.Open());
  Shooter s{app, dir};

  // Mission 1 on the freight set: the start message, then the help box asking for passengers.
  SettingsStore::SetInt(keys::MissionOption, 1);
  SettingsStore::SetInt(keys::RequestedMissionID, 1);
  ASSERT_TRUE(lark::Runtime::Get().LoadScene("FarmLand"));
  auto* train = lark::FindTagged("Player")->FindComponent<TrainController>();
  auto* missions = lark::Runtime::Get().FindFirst<MissionController>();
  ASSERT_TRUE(train && missions);
  s.Frames(30);
  Frame(*train, 34.0f);
  s.Shoot("mission-start.png");
  s.Wait(6.0);
  Frame(*train, 34.0f);
  lark::Image underway = s.Shoot("mission-under-way.png");
  // The help box's dark glass under the top middle of the picture.
  const glm::vec3 box = larkspur::test::MeanColour(underway, 0.4f, 0.11f, 0.6f, 0.19f);
  EXPECT_LT(box.r + box.g + box.b, 1.2f) << "the help box";

  // Mission 2 completed where it stands: the completion message and the next-mission panel,
  // then the achievement it held back.
  SettingsStore::SetInt(keys::RequestedMissionID, 2);
  ASSERT_TRUE(lark::Runtime::Get().LoadScene("FarmLand"));
  train = lark::FindTagged("Player")->FindComponent<TrainController>();
  missions = lark::Runtime::Get().FindFirst<MissionController>();
  s.Wait(5.5);
  ASSERT_TRUE(missions->currentMission);
  missions->currentMission->gameObject().FindComponent<WaypointRoute>()->LastWaypointReached = true;
  train->CurrentSpeed = 0.0f;
  train->SplineWalkerNew->SetSpeed(0.0f);
  s.Frames(2);
  Frame(*train, 30.0f);
  s.Shoot("mission-complete.png");
  s.Wait(5.5);
  Frame(*train, 30.0f);
  s.Shoot("achievement-popup.png");
}

TEST(MissionPictures, Screens) {
  const std::filesystem::path dir = larkspur::test::PicturesDir();
  if (dir.empty()) GTEST_SKIP() << "set LARKSPUR_PICTURES_DIR and run under a display";
  larkspur::test::PictureWindow window("lark-mission-screens");
  lark::Application& app = window.app();
  ASSERT_TRUE(app.Open());
  Shooter s{app, dir};
  AchievementStatus::InitiateAchievements();
  for (const char* title : {"Baby Steps", "Decoupler", "Weather Man", "Mission Rookie"})
    AchievementStatus::EarnAchievements(title);
  for (int id : {1, 3, 4, 7, 12, 26}) SettingsStore::SetInt(keys::Mission(id), 1);

  ASSERT_TRUE(lark::Runtime::Get().LoadScene("Achievements"));
  s.Frames(10);
  lark::Image achievements = s.Shoot("achievements.png");
  const glm::vec3 card = larkspur::test::MeanColour(achievements, 0.3f, 0.3f, 0.7f, 0.6f);
  EXPECT_LT(card.r + card.g + card.b, 1.2f) << "the card's dark glass";

  ASSERT_TRUE(lark::Runtime::Get().LoadScene("Missions"));
  s.Frames(10);
  s.Shoot("missions-list.png");
  lark::Runtime::Get().FindFirst<MissionListGUI>()->StartMission(2);
  s.Frames(3);
  s.Shoot("missions-details.png");
}

}  // namespace
}  // namespace larkspur::content
