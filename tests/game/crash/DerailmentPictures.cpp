// A derailment in FarmLand drawn by the real renderer, as a sequence: the train at top speed
// entering the S-bend, the wreck tumbling, at rest, and back on the track. Made only on request:
//   LARKSPUR_PICTURES_DIR=docs/screenshots xvfb-run -a -s "-screen 0 1280x720x24"
//       build/tests/test_game_crash --gtest_filter='DerailmentPictures.*'
#include <gtest/gtest.h>

#include <cmath>

#include "PictureWindow.h"
#include "app/Application.h"
#include "camera/BetterMouseOrbit.h"
#include "core/Runtime.h"
#include "crash/CrashHandler.h"
#include "render/Image.h"
#include "spline/SplineFollower.h"
#include "spline/TrackSpline.h"
#include "train/TrainController.h"

namespace larkspur::test {
namespace {

TEST(DerailmentPictures, Sequence) {
  const std::filesystem::path dir = PicturesDir();
  if (dir.empty()) GTEST_SKIP() << "set LARKSPUR_PICTURES_DIR and run under a display";
  PictureWindow window("lark-derailment-pictures");
  lark::Application& app = window.app();
  ASSERT_TRUE(app.Open());
  ASSERT_TRUE(lark::Runtime::Get().LoadScene("FarmLand"));
  app.RunFrame(1.0 / 60);
  auto* train = lark::FindTagged("Player")->FindComponent<TrainController>();
  auto* crash = train->gameObject().FindComponent<CrashHandler>();
  // 40 m before the first sharp curve of the S-bend; the cars close up, then top speed.
  train->SplineWalkerNew->SetAbsolutePosition(1562.0f);
  for (int i = 0; i < 3; ++i) app.RunFrame(1.0 / 60);
  train->CurrentSpeed = 40.0f;
  train->SplineWalkerNew->SetSpeed(40.0f);
  // The orbit camera, from the outside of the curve and above, follows the engine as it flies.
  auto* orbit = lark::FindTagged("MainCamera")->FindComponent<BetterMouseOrbit>();
  orbit->distance = 48.0f;
  orbit->y = 24.0f;

  struct Shot {
    const char* file;
    double afterCrash;  // seconds after the derailment; negative: before it
  };
  const Shot shots[] = {{"derailment-1-entering.png", -0.4},
                        {"derailment-2-tumbling.png", 0.5},
                        {"derailment-3-wreck.png", 3.0},
                        {"derailment-4-back-on-track.png", 5.6}};
  double crashedAt = -1.0, now = 0.0;
  for (const Shot& s : shots) {
    // Run until the shot's moment (before the crash: until the train is that far from it).
    for (int i = 0; i < 1200; ++i) {
      if (crashedAt < 0 && crash->Crashed) crashedAt = now;
      if (s.afterCrash < 0 && train->SplineWalkerNew->absolutePosition() > 1602.0f + s.afterCrash * 40.0f) break;
      if (i % 10 == 0) {
        const glm::vec3 f = train->transform().forward();
        orbit->x = -glm::degrees(std::atan2(-f.x, -f.z)) + 120.0f;  // ahead and to the outside
      }
      if (s.afterCrash >= 0 && crashedAt >= 0 && now - crashedAt >= s.afterCrash) break;
      app.RunFrame(1.0 / 60);
      now += 1.0 / 60;
    }
    const std::string path = (dir / s.file).string();
    app.RequestScreenshot(path);
    app.RunFrame(1.0 / 60);
    now += 1.0 / 60;
    ASSERT_EQ(app.lastScreenshot(), path);
    lark::Image img;
    ASSERT_TRUE(lark::ReadImageFile(path, img)) << path;
  }
  EXPECT_GE(crashedAt, 0.0) << "the train derailed";
  EXPECT_FALSE(crash->Crashed) << "and was back on the track";
}

}  // namespace
}  // namespace larkspur::test
