// Pictures of "FarmLand" drawn by the real renderer, for looking at the level and for a
// structural check of what is on screen. They need a display and are made only on request:
//   LARKSPUR_PICTURES_DIR=docs/screenshots xvfb-run -a -s "-screen 0 1280x720x24"
//       build/tests/test_content_levels --gtest_filter='FarmLandPictures.*'
// (Snow also writes farmland-snow.png and farmland-thaw.png, SmokeAtSpeed smoke-at-speed.png.)
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "PictureWindow.h"
#include "app/Application.h"
#include "camera/BetterMouseOrbit.h"
#include "camera/CameraController.h"
#include "core/Log.h"
#include "core/Runtime.h"
#include "interface/GUIController.h"
#include "interface/GUITrainInfo.h"
#include "levels/FarmLandLayout.h"
#include "render/Atmosphere.h"
#include "render/Camera.h"
#include "render/Image.h"
#include "render/Light.h"
#include "render/MeshRenderer.h"
#include "sky/SnowCover.h"
#include "spline/SplineFollower.h"
#include "spline/TrackSpline.h"
#include "store/SettingsStore.h"
#include "train/DoubleEngineController.h"
#include "train/TrainController.h"

namespace larkspur::content {
namespace {

struct View {
  const char* file;
  float trainAt;  // along "MainSpline"
  float orbitYaw, orbitPitch, distance;
  bool fixed;  // a fixed camera from `eye` to `target` instead of the orbit camera
  glm::vec3 eye{0.0f}, target{0.0f};
  bool night = false;         // switch the level to night first, as the driving interface does
  int engine = -1;            // change the train to this engine first; -1 keeps the one it has
  bool infoPanel = false;     // open the information panel's description for the picture
  bool braking = false;       // brake at speed: the sparks fly
  bool doubleEngine = false;  // couple the second engine at the rear of the set first
};

// What the driving interface does at nightfall: sun off, night sky and fog, lamps and
// headlights on, the night water shown.
void Nightfall() {
  lark::FindTagged("SunLight")->FindComponent<lark::Light>()->SetEnabled(false);
  lark::Atmosphere::skybox = lark::Material::Sky(lark::SkyPreset::Night);
  lark::Atmosphere::fogColor = {0.05f, 0.06f, 0.10f, 1.0f};
  lark::Atmosphere::fogStart = 0.0f;
  lark::Atmosphere::fogEnd = 400.0f;
  lark::Atmosphere::ambientStrength = 0.25f;
  for (auto* l : lark::Runtime::Get().FindAll<lark::Light>(lark::Inactive::Include)) {
    if (l->type == lark::LightType::Spot && !l->gameObject().ActiveFlag()) l->gameObject().SetActiveFlag(true);
  }
  for (auto* g : lark::FindAllTagged("TrainLight")) g->FindComponent<lark::Light>()->SetEnabled(true);
  for (auto* g : lark::FindAllTagged("WaterDay")) g->FindComponent<lark::MeshRenderer>()->SetEnabled(false);
  for (auto* g : lark::FindAllTagged("WaterNight")) g->FindComponent<lark::MeshRenderer>()->SetEnabled(true);
}

// Turns the orbit camera to `yaw` degrees round the train from right behind it, `pitch`
// degrees above the usual 16 and `distance` away.
void AimOrbit(BetterMouseOrbit& orbit, const TrainController& train, float yaw, float pitch, float distance) {
  const glm::vec3 f = train.transform().forward();
  const float heading = glm::degrees(std::atan2(-f.x, -f.z));
  orbit.x = -(heading + yaw);
  orbit.y = 16.0f + pitch;
  if (distance > 0) orbit.distance = distance;
  orbit.Place();
}

TEST(FarmLandPictures, Views) {
  const std::filesystem::path dir = larkspur::test::PicturesDir();
  if (dir.empty()) GTEST_SKIP() << "set LARKSPUR_PICTURES_DIR and run under a display";
  larkspur::test::PictureWindow window("lark-farmland-pictures");
  lark::Application& app = window.app();
  ASSERT_TRUE(app.Open());
  ASSERT_TRUE(lark::Runtime::Get().LoadScene("FarmLand"));
  const auto& L = farmland::Layout::Get();
  const float denver = L.stations[0].distance, lincoln = L.stations[1].distance;
  const View views[] = {
      {"farmland.png", lincoln - 88.0f, -35.0f, 4.0f, 45.0f, false},
      {"farmland-station.png", denver - 30.0f, 140.0f, 2.0f, 42.0f, false},
      {"farmland-farm.png", denver - 30.0f, 0, 0, 0, true, {230.0f, 38.0f, -170.0f}, {470.0f, 0.0f, -330.0f}},
      {"tender-farmland.png", lincoln - 88.0f, -60.0f, 2.5f, 34.0f, false, {}, {}, false, 12},
      {"train-info-panel.png", lincoln - 88.0f, -35.0f, 4.0f, 45.0f, false, {}, {}, false, 12, true},
      {"double-headed.png", lincoln - 60.0f, 75.0f, -8.0f, 95.0f, false, {}, {}, false, 76, false, false, true},
      {"sparks-farmland.png", lincoln - 88.0f, 100.0f, 0.5f, 13.0f, false, {}, {}, false, 9, false, true},
      {"farmland-night.png", denver - 95.0f, 150.0f, 4.0f, 40.0f, false, {}, {}, true, 9},
  };
  auto* info = lark::Runtime::Get().FindFirst<GUITrainInfo>();
  ASSERT_TRUE(info && info->TrainInfoPanel);

  auto* train = lark::FindTagged("Player")->FindComponent<TrainController>();
  auto* cameraObj = lark::FindTagged("MainCamera");
  auto* orbit = cameraObj->FindComponent<BetterMouseOrbit>();
  for (const View& v : views) {
    if (v.night) Nightfall();
    if (v.engine >= 0) {
      train->SelectedEngine = v.engine - 1;
      train->ChangeEngines();
    }
    train->SplineWalkerNew->SetAbsolutePosition(v.trainAt);
    train->SplineWalkerNew->SetSpeed(0.0f);
    if (v.doubleEngine && train->MyDoubleEngineController && !train->MyDoubleEngineController->DoubleEngineEnabled)
      train->MyDoubleEngineController->ToggleDoubleEngine();
    orbit->SetEnabled(!v.fixed);
    if (v.fixed) {
      cameraObj->transform.SetPosition(v.eye);
      cameraObj->transform.LookAt(v.target);
    }
    if (v.infoPanel != info->TrainInfoPanel->ActiveFlag()) info->ToggleEngineInfo();
    auto* gui = dynamic_cast<GUIController*>(train->MyGUIController.Get());
    ASSERT_TRUE(gui);
    gui->SetBreaksOn(v.braking);
    if (v.braking) {
      train->CurrentSpeed = 8.0f;
      train->SplineWalkerNew->SetSpeed(8.0f);
    }
    // A few frames: the tender and the cars take their places behind the engine.
    for (int i = 0; i < (v.braking ? 20 : 5); ++i) app.RunFrame(1.0 / 60);
    if (!v.fixed) AimOrbit(*orbit, *train, v.orbitYaw, v.orbitPitch, v.distance);
    const std::string path = (dir / v.file).string();
    app.RequestScreenshot(path);
    app.RunFrame(1.0 / 60);
    ASSERT_EQ(app.lastScreenshot(), path);
    lark::Image img;
    ASSERT_TRUE(lark::ReadImageFile(path, img)) << path;
    // Sky above, ground below: the top is lighter and bluer than the bottom.
    glm::vec3 top = larkspur::test::MeanColour(img, 0.0f, 0.0f, 1.0f, 0.06f),
              bottom = larkspur::test::MeanColour(img, 0.0f, 0.8f, 1.0f, 1.0f);
    EXPECT_GT(top.b, top.r) << v.file << ": a sky at the top";
    if (!v.night) {
      EXPECT_GT(top.r + top.g + top.b, bottom.r + bottom.g + bottom.b) << v.file;
    }
    if (v.infoPanel) {
      // The description's dark glass over the middle of the picture, light text on it.
      const glm::vec3 middle = larkspur::test::MeanColour(img, 0.4f, 0.35f, 0.6f, 0.65f);
      EXPECT_LT(middle.r + middle.g + middle.b, 0.9f) << v.file << ": the description panel";
      EXPECT_GT(middle.r + middle.g + middle.b, 0.1f) << v.file << ": text on the panel";
    }
  }
}

// The same view green, under settled snow, and half thawed: the ground at the bottom of the
// picture turns white (brighter, the green gone) and comes back part of the way.
TEST(FarmLandPictures, Snow) {
  const std::filesystem::path dir = larkspur::test::PicturesDir();
  if (dir.empty()) GTEST_SKIP() << "set LARKSPUR_PICTURES_DIR and run under a display";
  larkspur::test::PictureWindow window("lark-farmland-snow");
  lark::Application& app = window.app();
  ASSERT_TRUE(app.Open());
  ASSERT_TRUE(lark::Runtime::Get().LoadScene("FarmLand"));
  auto* train = lark::FindTagged("Player")->FindComponent<TrainController>();
  auto* orbit = lark::FindTagged("MainCamera")->FindComponent<BetterMouseOrbit>();
  auto* gui = dynamic_cast<GUIController*>(train->MyGUIController.Get());
  auto* cover = lark::Runtime::Get().FindFirst<SnowCover>();
  ASSERT_TRUE(gui && cover);
  train->SplineWalkerNew->SetAbsolutePosition(farmland::Layout::Get().stations[1].distance - 88.0f);
  train->SplineWalkerNew->SetSpeed(0.0f);
  // The ground below the train, green, white and thawing: (r+g+b) and how far green leads blue.
  struct Ground {
    float light, green;
  };
  auto shoot = [&](const char* file) {
    for (int i = 0; i < 5; ++i) app.RunFrame(1.0 / 60);
    AimOrbit(*orbit, *train, -35.0f, 4.0f, 45.0f);
    const std::string path = (dir / file).string();
    app.RequestScreenshot(path);
    app.RunFrame(1.0 / 60);
    lark::Image img;
    EXPECT_TRUE(lark::ReadImageFile(path, img)) << path;
    const glm::vec3 m = larkspur::test::MeanColour(img, 0.0f, 0.8f, 1.0f, 1.0f);
    return Ground{m.r + m.g + m.b, m.g - m.b};
  };
  const Ground green = shoot("farmland-green.png");
  std::filesystem::remove(dir / "farmland-green.png");
  gui->SnowOn();
  cover->Advance(cover->SettleSeconds);
  const Ground white = shoot("farmland-snow.png");
  EXPECT_GT(white.light, green.light + 0.4f) << "the ground did not whiten";
  EXPECT_LT(white.green, green.green * 0.5f) << "the ground stayed green";
  gui->SnowOff();
  cover->Advance(cover->ThawSeconds * 0.6f);
  const Ground thaw = shoot("farmland-thaw.png");
  EXPECT_LT(thaw.light, white.light) << "no thaw";
  EXPECT_GT(thaw.light, green.light) << "thawed at once";
}

// A steam engine at speed seen from the outside camera behind it: the plume streams back over
// the train but thin enough that the engine and the cars show through it.
TEST(FarmLandPictures, SmokeAtSpeed) {
  const std::filesystem::path dir = larkspur::test::PicturesDir();
  if (dir.empty()) GTEST_SKIP() << "set LARKSPUR_PICTURES_DIR and run under a display";
  larkspur::test::PictureWindow window("lark-farmland-smoke");
  lark::Application& app = window.app();
  ASSERT_TRUE(app.Open());
  ASSERT_TRUE(lark::Runtime::Get().LoadScene("FarmLand"));
  auto* train = lark::FindTagged("Player")->FindComponent<TrainController>();
  auto* orbit = lark::FindTagged("MainCamera")->FindComponent<BetterMouseOrbit>();
  train->SelectedEngine = 12 - 1;  // the Flying Scotsman, 161 km/h at the top
  train->ChangeEngines();
  for (int i = 0; i < 5; ++i) app.RunFrame(1.0 / 60);
  train->SplineWalkerNew->SetAbsolutePosition(farmland::Layout::Get().stations[0].distance + 40.0f);
  // About 130 km/h, held for four seconds so the plume is fully grown.
  while (train->CurrentSpeed < 21.5f) train->GoFaster();
  for (int i = 0; i < 240; ++i) {
    app.RunFrame(1.0 / 60);
    AimOrbit(*orbit, *train, 0.0f, 0.0f, 0.0f);
  }
  const std::string path = (dir / "smoke-at-speed.png").string();
  app.RequestScreenshot(path);
  app.RunFrame(1.0 / 60);
  lark::Image img;
  ASSERT_TRUE(lark::ReadImageFile(path, img)) << path;
  // The tender in the middle of the picture shows its green through the wake, not grey smoke.
  const glm::vec3 tender = larkspur::test::MeanColour(img, 0.47f, 0.5f, 0.53f, 0.62f);
  EXPECT_GT(tender.g, tender.r + 0.1f) << "smoke hides the engine";
  EXPECT_GT(tender.g, tender.b + 0.1f) << "smoke hides the engine";
}

}  // namespace
}  // namespace larkspur::content
