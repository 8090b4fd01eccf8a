// Pictures of FarmLand's seasonal decoration and engine graffiti, drawn by the real renderer
// and made only on request:
//   LARKSPUR_PICTURES_DIR=docs/screenshots xvfb-run -a -s "-screen 0 1280x720x24"
//       build/tests/test_content_levels --gtest_filter='HolidayPictures.*'
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <filesystem>

#include "PictureWindow.h"
#include "app/Application.h"
#include "camera/BetterMouseOrbit.h"
#include "core/Device.h"
#include "core/Runtime.h"
#include "levels/FarmLandLayout.h"
#include "render/Atmosphere.h"
#include "render/Camera.h"
#include "render/Image.h"
#include "render/Light.h"
#include "render/MeshRenderer.h"
#include "sky/HolidayController.h"
#include "sky/SkyboxController.h"
#include "spline/SplineFollower.h"
#include "store/SettingsStore.h"
#include "train/TrainController.h"

namespace larkspur::content {
namespace {

// Pixels of a picture that are clearly `red`-ish or `green`-ish bulbs: bright and saturated.
int BrightColoured(const lark::Image& img, int channel) {
  int n = 0;
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      const glm::u8vec4 p = img.At(x, y);
      // The channel is weighed against the mean of the other two, so white or grey light never
      // counts however bright it is. A pixel (220, 60, 40) on channel 0 gives others = 50, and 220
      // passes both limits. Yellow (255, 255, 0) gives others = 127 and passes for red and for
      // green alike.
      const int c = p[channel], others = (p[0] + p[1] + p[2] - c) / 2;
      if (c > 170 && c > others + 90) ++n;
    }
  }
  return n;
}

// Both pictures come from one loaded scene. The daylight one is taken first because the night
// setup switches off the sun and the orbit camera and does not put them back.
TEST(HolidayPictures, ChristmasAtTheStationByNightAndGraffitiOnTheEngine) {
  const std::filesystem::path dir = larkspur::test::PicturesDir();
  // The skip comes before the window is made, so an ordinary test run needs no display.
  if (dir.empty()) GTEST_SKIP() << "set LARKSPUR_PICTURES_DIR and run under a display";
  larkspur::test::PictureWindow window("lark-holiday-pictures");
  lark::Application& app = window.app();
  ASSERT_TRUE(app.Open());
  // The fixed date is in place before the scene loads, so code that reads the clock while starting
  // already sees it. tm_mon counts from 0, so 11 is December.
  lark::Device::SetClock([] {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 24;
    t.tm_hour = 21;
    return t;
  });
  lark::SettingsStore::SetInt("GraffitiOn", 1);
  lark::SettingsStore::SetInt("GraffitiIndex", 1);
  ASSERT_TRUE(lark::Runtime::Get().LoadScene("FarmLand"));
  for (int i = 0; i < 5; ++i) app.RunFrame(1.0 / 60);
  const auto& L = farmland::Layout::Get();
  auto* train = lark::FindTagged("Player")->FindComponent<TrainController>();
  auto* cameraObj = lark::FindTagged("MainCamera");
  auto* orbit = cameraObj->FindComponent<BetterMouseOrbit>();

  // The engine from the side by day, its graffiti on.
  train->SplineWalkerNew->SetAbsolutePosition(L.stations[1].distance - 88.0f);
  train->SplineWalkerNew->SetSpeed(0.0f);
  for (int i = 0; i < 5; ++i) app.RunFrame(1.0 / 60);
  const glm::vec3 f = train->transform().forward();
  // The angle is taken from the train's own heading, so the view stays 75 degrees off it whichever
  // way the track runs. A forward of (1, 0, 0) gives atan2 = -90 degrees and x = 15.
  orbit->x = -(glm::degrees(std::atan2(-f.x, -f.z)) + 75.0f);
  orbit->y = 10.0f;
  orbit->distance = 24.0f;
  orbit->Place();
  const std::string graffiti = (dir / "graffiti-engine.png").string();
  app.RequestScreenshot(graffiti);
  // The request is served by the frame that follows, so this frame must run before the file is
  // read.
  app.RunFrame(1.0 / 60);
  lark::Image g;
  ASSERT_TRUE(lark::ReadImageFile(graffiti, g));
  // The sum accepts paint of either colour; a yellow pixel adds two to it.
  EXPECT_GT(BrightColoured(g, 1) + BrightColoured(g, 0), 100) << "the design's bright paint shows";

  // The first station at night, the train away: the tree, its baubles and the lights.
  train->SplineWalkerNew->SetAbsolutePosition(L.stations[0].distance - 400.0f);
  lark::FindTagged("SunLight")->FindComponent<lark::Light>()->SetEnabled(false);
  lark::Runtime::Get().FindFirst<SkyboxController>()->SetNight();
  lark::Atmosphere::fogColor = {0.05f, 0.06f, 0.10f, 1.0f};
  lark::Atmosphere::fogStart = 0.0f;
  lark::Atmosphere::fogEnd = 400.0f;
  // Inactive objects are included because the lamps wanted here are the ones still switched off.
  for (auto* l : lark::Runtime::Get().FindAll<lark::Light>(lark::Inactive::Include)) {
    if (l->type == lark::LightType::Spot && !l->gameObject().ActiveFlag()) l->gameObject().SetActiveFlag(true);
  }
  HolidayController* holiday = lark::Runtime::Get().FindFirst<HolidayController>();
  ASSERT_TRUE(holiday && holiday->ChristmasTree);
  ASSERT_TRUE(holiday->ChristmasTree->IsActiveInTree()) << "the tree shows on 24 December";
  const farmland::StationSite& st = L.stations[0];
  const glm::vec3 tree = holiday->ChristmasTree->transform.position();
  // The orbit would move the camera again during the next frames and undo the placement below.
  orbit->SetEnabled(false);
  cameraObj->transform.SetPosition(tree - st.inside * 9.0f - st.along * 11.0f + glm::vec3(0, 2.6f, 0));
  // The aim lies 5 units past the tree along the platform, which leaves the tree off centre.
  cameraObj->transform.LookAt(tree + st.along * 5.0f + glm::vec3(0, 1.6f, 0));
  for (int i = 0; i < 5; ++i) app.RunFrame(1.0 / 60);
  const std::string christmas = (dir / "farmland-christmas-night.png").string();
  app.RequestScreenshot(christmas);
  app.RunFrame(1.0 / 60);
  lark::Image c;
  ASSERT_TRUE(lark::ReadImageFile(christmas, c));
  EXPECT_GT(BrightColoured(c, 0), 20) << "red bulbs glow";
  EXPECT_GT(BrightColoured(c, 1), 20) << "green bulbs glow";
  // Drops the fixed date so that later tests in this process do not run on it.
  lark::Device::SetClock({});
}

}  // namespace
}  // namespace larkspur::content
