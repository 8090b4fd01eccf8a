// FarmLand's camera rig: the interface's camera button goes through every mode, one camera on
// at a time, with the listener where the player looks. FarmLandCameraPictures draws the modes
// on request (as FarmLandPictures does):
//   LARKSPUR_PICTURES_DIR=docs/screenshots xvfb-run -a -s "-screen 0 1280x720x24"
//       build/tests/test_content_levels --gtest_filter='FarmLandCameraPictures.*'
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "LevelFixture.h"
#include "PictureWindow.h"
#include "app/Application.h"
#include "audio/AudioListener.h"
#include "camera/CabCameraMount.h"
#include "camera/CameraController.h"
#include "core/Log.h"
#include "core/Runtime.h"
#include "interface/GUIController.h"
#include "levels/FarmLandLayout.h"
#include "render/Camera.h"
#include "spline/SplineFollower.h"
#include "store/SettingsStore.h"
#include "text/Localization.h"
#include "train/EngineInteriorController.h"
#include "train/TrainController.h"

namespace larkspur::content {
namespace {

using lark::Runtime;

struct FarmLandCameras : LevelFixture {
  static std::vector<std::string> CamerasOn() {
    std::vector<std::string> on;
    for (auto* c : Runtime::Get().FindAll<lark::Camera>(lark::Inactive::Include)) {
      if (c->gameObject().IsActiveInTree() && c->enabled()) on.push_back(c->gameObject().name);
    }
    return on;
  }
};

TEST_F(FarmLandCameras, TheCameraButtonGoesThroughEveryModeOneCameraAtATime) {
  ASSERT_TRUE(Runtime::Get().LoadScene("FarmLand"));
  Frames(5);
  auto* gui = Runtime::Get().FindFirst<GUIController>();
  auto* cameras = Runtime::Get().FindFirst<CameraController>();
  ASSERT_NE(gui, nullptr);
  ASSERT_NE(cameras, nullptr);
  ASSERT_TRUE(gui->MyCameraController) << "the interface's camera button reaches the controller";
  EXPECT_EQ(CamerasOn(), std::vector<std::string>{"Main Camera"}) << "the level opens on the outside view";
  // Every mode but the coach view (FarmLand's default set is freight), then the three stations.
  const std::vector<std::pair<const char*, const char*>> expected = {
      {"MobileGUI.Inside", "Cab Camera"},    {"MobileGUI.Rear", "Rear Camera"},
      {"MobileGUI.Ground", "Ground Camera"}, {"MobileGUI.FrontCamera", "Front Camera"},
      {"MobileGUI.TopCamera", "Top Camera"}, {"MobileGUI.StationCamera", nullptr},
      {"MobileGUI.StationCamera", nullptr},  {"MobileGUI.StationCamera", nullptr},
      {"MobileGUI.Outside", "Main Camera"},
  };
  const std::size_t stations = farmland::Layout::Get().stations.size();
  ASSERT_EQ(stations, 3u);
  for (const auto& [key, camera] : expected) {
    gui->ChangeCamera();
    Frames(1);
    const auto on = CamerasOn();
    ASSERT_EQ(on.size(), 1u) << key;
    EXPECT_EQ(gui->CameraText->text(), lark::Localize(key));
    if (camera) {
      EXPECT_EQ(on.front(), camera) << key;
    }
    const lark::Camera* shown = lark::Camera::current();
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(lark::AudioListener::Current(), nullptr);
    EXPECT_LT(glm::distance(lark::AudioListener::Current()->transform().position(), shown->transform().position()),
              0.01f)
        << key << ": the player hears the level from where they look";
  }
}

TEST_F(FarmLandCameras, TheCabCameraSitsAtTheEnginesDriversEye) {
  ASSERT_TRUE(Runtime::Get().LoadScene("FarmLand"));
  Frames(5);
  auto* cameras = Runtime::Get().FindFirst<CameraController>();
  TrainController& train = *cameras->MyTrainController;
  cameras->TrainCameraIndex = kCabView;
  cameras->ChangeCamera();
  Frames(30);  // the train runs on meanwhile
  const lark::Camera& cab = *cameras->CabCameras[train.SelectedEngine];
  if (lark::GameObject* eye = CabCameraMount::FindEye(train)) {
    EXPECT_LT(glm::distance(cab.transform().position(), eye->transform.position()), 0.01f);
  }
  // At the front of the engine, well above the rails.
  const glm::vec3 fromEngine = cab.transform().position() - train.currentEngine->transform.position();
  EXPECT_GT(glm::dot(fromEngine, train.transform().forward()), 3.0f);
  EXPECT_GT(fromEngine.y, 2.0f);
  EXPECT_GT(glm::dot(cab.transform().forward(), train.transform().forward()), 0.9f) << "the driver looks ahead";
  EXPECT_TRUE(train.CurrentTrainSoundManager->Muffled);
}

// One picture per mode, from a train running towards the second station.
TEST(FarmLandCameraPictures, Modes) {
  const std::filesystem::path dir = larkspur::test::PicturesDir();
  if (dir.empty()) GTEST_SKIP() << "set LARKSPUR_PICTURES_DIR and run under a display";
  larkspur::test::PictureWindow window("lark-camera-pictures");
  lark::Application& app = window.app();
  ASSERT_TRUE(app.Open());
  ASSERT_TRUE(Runtime::Get().LoadScene("FarmLand"));
  for (int i = 0; i < 5; ++i) app.RunFrame(1.0 / 60);
  auto* cameras = Runtime::Get().FindFirst<CameraController>();
  TrainController& train = *cameras->MyTrainController;
  const auto& L = farmland::Layout::Get();
  train.SplineWalkerNew->SetAbsolutePosition(L.stations[1].distance - 60.0f);
  const struct {
    std::int32_t mode;
    const char* file;
  } shots[] = {{kOutsideView, "camera-outside.png"}, {kCabView, "camera-cab.png"},     {kRearView, "camera-rear.png"},
               {kGroundView, "camera-ground.png"},   {kFrontView, "camera-front.png"}, {kTopView, "camera-top.png"},
               {kStationView, "camera-station.png"}};
  for (const auto& s : shots) {
    cameras->TrainCameraIndex = s.mode;
    cameras->StationCameraIndex = 1;
    cameras->ChangeCamera();
    for (int i = 0; i < 3; ++i) app.RunFrame(1.0 / 60);
    EXPECT_EQ(larkspur::test::Snapshot(app, dir / s.file), (dir / s.file).string());
  }
}

// Engines of each kind of cab, seen from the cab view (the interior shows only there).
constexpr struct {
  int engine;
  const char* file;
} kCabs[] = {{12, "cab-steam.png"},
             {9, "cab-diesel.png"},
             {8, "cab-electric.png"},
             {13, "cab-subway.png"},
             {63, "cab-highspeed.png"}};

TEST_F(FarmLandCameras, TheCabViewShowsTheEnginesOwnInteriorAndNoOtherViewDoes) {
  ASSERT_TRUE(Runtime::Get().LoadScene("FarmLand"));
  Frames(3);
  auto* cameras = Runtime::Get().FindFirst<CameraController>();
  TrainController& train = *cameras->MyTrainController;
  for (const auto& c : kCabs) {
    SCOPED_TRACE(c.file);
    train.SelectedEngine = c.engine - 1;
    train.ChangeEngines();
    ASSERT_EQ(train.SelectedEngine, c.engine);
    Frames(1);
    ASSERT_TRUE(train.CurrentEngineInteriorController);
    auto& interior = static_cast<EngineInteriorController&>(*train.CurrentEngineInteriorController);
    ASSERT_TRUE(interior.TrainCab);
    for (std::int32_t mode : {kCabView, kOutsideView}) {
      cameras->TrainCameraIndex = mode;
      cameras->ChangeCamera();
      Frames(1);
      EXPECT_EQ(interior.TrainCab->IsActiveInTree(), mode == kCabView) << "mode " << mode;
    }
  }
}

// A passenger train's coach view looks out of a coach window; in rain, drops run down the pane
// (and only then), and the other views never show them.
TEST_F(FarmLandCameras, TheCoachViewShowsRainOnTheWindowOnlyInRain) {
  ASSERT_TRUE(Runtime::Get().LoadScene("FarmLand"));
  Frames(3);
  auto* cameras = Runtime::Get().FindFirst<CameraController>();
  auto* gui = Runtime::Get().FindFirst<GUIController>();
  TrainController& train = *cameras->MyTrainController;
  train.SelectedEngine = 11;
  train.ChangeEngines();  // the Flying Scotsman brings its coaches
  Frames(2);
  cameras->TrainCameraIndex = kCoachView;
  cameras->ChangeCamera();
  Frames(2);
  const auto on = CamerasOn();
  ASSERT_EQ(on.size(), 1u);
  EXPECT_NE(on.front().find("CoachCamera"), std::string::npos) << on.front();
  auto drops = [] {
    std::vector<lark::GameObject*> shown;
    for (auto* g : Runtime::Get().FindAll<lark::Camera>(lark::Inactive::Include)) {
      if (auto* t = g->gameObject().transform.Find("Window Rain"); t && t->gameObject().IsActiveInTree())
        shown.push_back(&t->gameObject());
    }
    return shown.size();
  };
  EXPECT_EQ(drops(), 0u) << "a dry day";
  gui->CurrentWeatherState = WeatherState::DayRain;  // as the weather button leaves it
  gui->RainOn();
  Frames(2);
  EXPECT_EQ(drops(), 1u) << "rain on the window of the coach view shown";
  cameras->TrainCameraIndex = kOutsideView;
  cameras->ChangeCamera();
  Frames(2);
  EXPECT_EQ(drops(), 0u) << "no drops outside the coach view";
}

TEST(FarmLandCameraPictures, CoachViewInRain) {
  const std::filesystem::path dir = larkspur::test::PicturesDir();
  if (dir.empty()) GTEST_SKIP() << "set LARKSPUR_PICTURES_DIR and run under a display";
  larkspur::test::PictureWindow window("lark-coach-pictures");
  lark::Application& app = window.app();
  ASSERT_TRUE(app.Open());
  ASSERT_TRUE(Runtime::Get().LoadScene("FarmLand"));
  for (int i = 0; i < 5; ++i) app.RunFrame(1.0 / 60);
  auto* cameras = Runtime::Get().FindFirst<CameraController>();
  TrainController& train = *cameras->MyTrainController;
  train.SelectedEngine = 11;
  train.ChangeEngines();
  train.SplineWalkerNew->SetAbsolutePosition(farmland::Layout::Get().stations[1].distance - 150.0f);
  auto* gui = Runtime::Get().FindFirst<GUIController>();
  gui->CurrentWeatherState = WeatherState::DayRain;
  gui->RainOn();
  cameras->TrainCameraIndex = kCoachView;
  cameras->ChangeCamera();
  for (int i = 0; i < 90; ++i) app.RunFrame(1.0 / 60);
  EXPECT_EQ(larkspur::test::Snapshot(app, dir / "camera-coach-rain.png"), (dir / "camera-coach-rain.png").string());
}

TEST(FarmLandCameraPictures, CabPerTraction) {
  const std::filesystem::path dir = larkspur::test::PicturesDir();
  if (dir.empty()) GTEST_SKIP() << "set LARKSPUR_PICTURES_DIR and run under a display";
  larkspur::test::PictureWindow window("lark-cab-pictures");
  lark::Application& app = window.app();
  ASSERT_TRUE(app.Open());
  ASSERT_TRUE(Runtime::Get().LoadScene("FarmLand"));
  for (int i = 0; i < 5; ++i) app.RunFrame(1.0 / 60);
  auto* cameras = Runtime::Get().FindFirst<CameraController>();
  TrainController& train = *cameras->MyTrainController;
  train.SplineWalkerNew->SetAbsolutePosition(farmland::Layout::Get().stations[1].distance - 60.0f);
  for (const auto& c : kCabs) {
    train.SelectedEngine = c.engine - 1;
    train.ChangeEngines();
    for (int i = 0; i < 3; ++i) app.RunFrame(1.0 / 60);
    cameras->TrainCameraIndex = kCabView;
    cameras->ChangeCamera();
    for (int i = 0; i < 3; ++i) app.RunFrame(1.0 / 60);
    EXPECT_EQ(larkspur::test::Snapshot(app, dir / c.file), (dir / c.file).string());
  }
}

}  // namespace
}  // namespace larkspur::content
