// Pictures of people drawn by the real renderer, for looking at them as a player would: a
// busy platform at a stop, passengers boarding, and a platform of thirty waiting people in
// each detail with the frame time it costs. Made only on request:
//   LARKSPUR_PICTURES_DIR=docs/screenshots xvfb-run -a -s "-screen 0 1280x720x24"
//       build/tests/test_content_people --gtest_filter='PeoplePictures.*'
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "PictureWindow.h"
#include "app/Application.h"
#include "camera/BetterMouseOrbit.h"
#include "core/Runtime.h"
#include "levels/FarmLandLayout.h"
#include "menu/TrainDriverChooser.h"
#include "people/Passengers.h"
#include "render/Image.h"
#include "spline/SplineFollower.h"
#include "store/SettingsStore.h"
#include "train/TrainController.h"

namespace larkspur::content {
namespace {

// Stages people in the running game and saves what the renderer draws: a platform stop and an
// engine's cab, the driver and information screens, and a crowd in two levels of detail. The tests
// share two helpers, one turning station offsets into world positions for the camera and one
// saving a picture and reading it back. Every test skips without a pictures directory, opens the
// application and then loads its scenes. Where the camera is posed by hand, its orbit component is
// disabled first. Frame times are printed and recorded, not asserted.
struct Shot {
  const char* file;
  glm::vec3 eye, target;  // relative to Denver's centre: (along, up, inside)
  float seconds;          // of standing with the doors open first
};

// Builds a world position from the station's own axes, with height along world up. For example
// (-44, 5, 9) is 44 back along the platform, 5 up and 9 towards the inside, measured from the
// centre.
glm::vec3 AtDenver(glm::vec3 v) {
  const auto& st = farmland::Layout::Get().stations[0];
  return st.centre + st.along * v.x + glm::vec3(0, v.y, 0) + st.inside * v.z;
}

// The request is fulfilled by the frame run after it, so the path is compared only then. A failed
// assertion here returns from this helper alone: the test is marked failed, but its caller carries
// on with the next picture.
void Snap(lark::Application& app, const std::filesystem::path& path) {
  app.RequestScreenshot(path.string());
  app.RunFrame(1.0 / 60);
  ASSERT_EQ(app.lastScreenshot(), path.string());
  lark::Image img;
  ASSERT_TRUE(lark::ReadImageFile(path.string(), img)) << path;
}

TEST(PeoplePictures, PlatformAtAStop) {
  const std::filesystem::path dir = larkspur::test::PicturesDir();
  if (dir.empty()) GTEST_SKIP() << "set LARKSPUR_PICTURES_DIR and run under a display";
  larkspur::test::PictureWindow window("lark-people-pictures");
  lark::Application& app = window.app();
  // Stored before the application opens and the level loads, so that both start with the detail
  // already chosen.
  lark::SettingsStore::SetString("PerformanceLevel", "Very High");
  ASSERT_TRUE(app.Open());
  ASSERT_TRUE(lark::Runtime::Get().LoadScene("FarmLand"));
  auto* train = lark::FindTagged("Player")->FindComponent<TrainController>();
  auto* cameraObj = lark::FindTagged("MainCamera");
  cameraObj->FindComponent<BetterMouseOrbit>()->SetEnabled(false);
  train->MyCarController->CarIndex = 4;
  train->MyCarController->ChangeCars();  // the Amfleet coaches
  // The same station that the camera offsets are measured from, so the train and the views stay
  // together if the layout moves it.
  train->SplineWalkerNew->SetAbsolutePosition(farmland::Layout::Get().stations[0].distance + 80.0f);
  train->StopTrainNow();
  for (int i = 0; i < 5; ++i) app.RunFrame(1.0 / 60);
  train->ToggleDoorOpen();
  const Shot shots[] = {
      {"people-platform-stop.png", {-44.0f, 5.0f, 9.0f}, {-10.0f, 0.8f, 2.0f}, 8.0f},
      {"people-boarding.png", {27.0f, 2.8f, 5.0f}, {37.0f, 1.0f, 0.6f}, 3.0f},
  };
  for (const Shot& s : shots) {
    // Waiting adds up across the shots: 480 frames before the first and 180 more before the
    // second, which therefore shows the platform about eleven seconds after the doors were
    // toggled.
    for (int i = 0; i < static_cast<int>(s.seconds * 60); ++i) {
      // Zeroed before each frame so that speed gained in one frame is not carried into the next
      // and the train stays at the platform.
      train->CurrentSpeed = 0.0f;
      app.RunFrame(1.0 / 60);
    }
    cameraObj->transform.SetPosition(AtDenver(s.eye));
    cameraObj->transform.LookAt(AtDenver(s.target));
    Snap(app, dir / s.file);
  }
  // The driver in the cab of a steam engine (the Flying Scotsman), seen from beside it.
  train->SelectedEngine = 12 - 1;
  train->ChangeEngines();
  for (int i = 0; i < 5; ++i) {
    train->CurrentSpeed = 0.0f;
    app.RunFrame(1.0 / 60);
  }
  // Looked up after the engine change and its five frames, so the position belongs to the engine
  // now shown.
  lark::GameObject* cab = lark::Runtime::Get().Find("Trains/Cab Drivers");
  ASSERT_TRUE(cab);
  const glm::vec3 seat = cab->transform.position();
  const glm::vec3 side = cab->transform.right();
  // Five to the side and four ahead puts the eye about 6.4 away on the level, looking slightly
  // down from 2.2 to a point 1.4 above the cab object.
  cameraObj->transform.SetPosition(seat + side * 5.0f + cab->transform.forward() * 4.0f + glm::vec3(0, 2.2f, 0));
  cameraObj->transform.LookAt(seat + glm::vec3(0, 1.4f, 0));
  Snap(app, dir / "people-driver-in-cab.png");
}

TEST(PeoplePictures, DriverChooserLoadingAndInformation) {
  const std::filesystem::path dir = larkspur::test::PicturesDir();
  if (dir.empty()) GTEST_SKIP() << "set LARKSPUR_PICTURES_DIR and run under a display";
  larkspur::test::PictureWindow window("lark-people-screens");
  lark::Application& app = window.app();
  ASSERT_TRUE(app.Open());
  ASSERT_TRUE(lark::Runtime::Get().LoadScene("Menu3d"));
  for (int i = 0; i < 5; ++i) app.RunFrame(1.0 / 60);
  lark::SettingsStore::SetString("LevelRequested", "FarmLand");
  // The loading picture as the level is asked for: the ticket and a tip.
  lark::GameObject* loading = lark::Runtime::Get().Find("SceneLoader/Loading Picture", lark::Inactive::Include);
  ASSERT_TRUE(loading);
  // The picture is switched on by hand instead of starting a real load, which holds it still for
  // the shot; the search has to include inactive objects to find it. It is hidden again before the
  // next scene.
  loading->SetActiveFlag(true);
  for (int i = 0; i < 3; ++i) app.RunFrame(1.0 / 60);
  Snap(app, dir / "people-loading-ticket.png");
  loading->SetActiveFlag(false);
  lark::SettingsStore::SetInt("SelectedEngine", 8);  // the chooser opens on the SD70AC, a freight engine
  ASSERT_TRUE(lark::Runtime::Get().LoadScene("TrainChooser"));
  for (int i = 0; i < 10; ++i) app.RunFrame(1.0 / 60);
  Snap(app, dir / "people-driver-chooser.png");
  auto* drivers = lark::Runtime::Get().FindFirst<TrainDriverChooser>();
  ASSERT_TRUE(drivers);
  drivers->Dance();
  // Forty frames catch the driver two thirds of a second into the dance.
  for (int i = 0; i < 40; ++i) app.RunFrame(1.0 / 60);
  Snap(app, dir / "people-driver-dance.png");
  ASSERT_TRUE(lark::Runtime::Get().LoadScene("MoreInfo"));
  for (int i = 0; i < 5; ++i) app.RunFrame(1.0 / 60);
  Snap(app, dir / "people-information.png");
  ASSERT_TRUE(lark::Runtime::Get().LoadScene("MoreGames"));
  for (int i = 0; i < 5; ++i) app.RunFrame(1.0 / 60);
  Snap(app, dir / "people-more-games.png");
}

TEST(PeoplePictures, ThirtyWaitingInEachDetail) {
  const std::filesystem::path dir = larkspur::test::PicturesDir();
  if (dir.empty()) GTEST_SKIP() << "set LARKSPUR_PICTURES_DIR and run under a display";
  // Each detail gets a window, application and level load of its own, so the crowd added in the
  // first round is not counted in the second.
  for (const char* level : {"Low", "Very High"}) {
    larkspur::test::PictureWindow window("lark-people-crowd");
    lark::Application& app = window.app();
    lark::SettingsStore::SetString("PerformanceLevel", level);
    ASSERT_TRUE(app.Open());
    ASSERT_TRUE(lark::Runtime::Get().LoadScene("FarmLand"));
    auto* cameraObj = lark::FindTagged("MainCamera");
    cameraObj->FindComponent<BetterMouseOrbit>()->SetEnabled(false);
    cameraObj->transform.SetPosition(AtDenver({-40.0f, 4.0f, 12.0f}));
    cameraObj->transform.LookAt(AtDenver({0.0f, 1.0f, 3.0f}));
    // Returns the mean wall-clock time of 240 frames after 30 untimed ones that absorb start-up
    // work; 4800 ms in all would give 20 ms a frame. The game step stays 1/60 however long the
    // drawing takes.
    auto frameMs = [&] {
      for (int i = 0; i < 30; ++i) app.RunFrame(1.0 / 60);
      const auto t0 = std::chrono::steady_clock::now();
      for (int i = 0; i < 240; ++i) app.RunFrame(1.0 / 60);
      return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / 240.0;
    };
    // Has to be measured before the crowd is added, since the same scene serves for both figures.
    const double before = frameMs();
    auto* platform = lark::Runtime::Get().Find("World/Stations/Denver Station/Platform 1");
    ASSERT_TRUE(platform);
    // The thirty people are given just 35 percent of the platform's length, which packs them into
    // the camera's view.
    people::AddPlatformCrowd(
        *platform, {farmland::kPlatformWidth, farmland::kPlatformLength * 0.35f, farmland::kPlatformHeight}, 30, 99);
    const double after = frameMs();
    std::printf("[ crowd ] %s: %.2f ms a frame without, %.2f ms with thirty more people (%zu triangles each)\n", level,
                before, after, people::FigureTriangles(people::StoredDetail()));
    ::testing::Test::RecordProperty(std::string("frame_ms_") + (level[0] == 'L' ? "low" : "high"), after);
    // The file name follows the level's first letter: Low gives people-crowd-simple.png and Very
    // High gives people-crowd-detailed.png, so the second round does not overwrite the first.
    Snap(app, dir / (std::string("people-crowd-") + (level[0] == 'L' ? "simple" : "detailed") + ".png"));
  }
}

}  // namespace
}  // namespace larkspur::content
