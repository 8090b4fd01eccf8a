// Pictures of "ShuntingYard" drawn by the real renderer. Made only on request:
//   LARKSPUR_PICTURES_DIR=docs/screenshots xvfb-run -a -s "-screen 0 1280x720x24"
//       build/tests/test_content_levels --gtest_filter='ShuntingYardPictures.*'
#include <gtest/gtest.h>

#include "PictureWindow.h"
#include "app/Application.h"
#include "camera/BetterMouseOrbit.h"
#include "consist/ShuntingSetController.h"
#include "core/Runtime.h"
#include "levels/ShuntingYardLayout.h"
#include "render/Image.h"
#include "spline/SplineFollower.h"
#include "train/TrainController.h"

namespace larkspur::content {
namespace {

// Photographs the shunting yard from three fixed viewpoints, one picture for each, and skips when
// no pictures directory is given. The scene is loaded and one frame run before arrangement 0 is
// chosen and the orbit camera is switched off. Each view then places the train along its siding,
// stops it, poses the camera and reads the picture back. All views share one scene, so what one
// moves stays moved for the next; the view that pushes the cars comes last.
TEST(ShuntingYardPictures, Views) {
  const std::filesystem::path dir = larkspur::test::PicturesDir();
  if (dir.empty()) GTEST_SKIP() << "set LARKSPUR_PICTURES_DIR and run under a display";
  larkspur::test::PictureWindow window("lark-yard-pictures");
  lark::Application& app = window.app();
  ASSERT_TRUE(app.Open());
  ASSERT_TRUE(lark::Runtime::Get().LoadScene("ShuntingYard"));
  app.RunFrame(1.0 / 60);
  lark::Runtime::Get().FindFirst<ShuntingSetController>()->ChangeShutingSet(0);
  auto* train = lark::FindTagged("Player")->FindComponent<TrainController>();
  auto* camera = lark::FindTagged("MainCamera");
  camera->FindComponent<BetterMouseOrbit>()->SetEnabled(false);
  struct View {
    const char* file;
    float trainAt;  // along "Siding 1"
    glm::vec3 eye, target;
    bool pushed = false;  // siding 1's three cars stand where the engine pushed them, at the stop
  };
  const View views[] = {
      {"shuntingyard.png", 95.0f, {-215.0f, 48.0f, 45.0f}, {-90.0f, 0.0f, 135.0f}},
      {"shuntingyard-office.png", 85.0f, {-150.0f, 9.0f, 80.0f}, {-60.0f, 1.0f, 140.0f}},
      {"shuntingyard-buffer-stop.png", 346.3f, {104.0f, 8.0f, 126.0f}, {128.0f, 1.0f, 145.0f}, true},
  };
  for (const View& v : views) {
    train->SplineWalkerNew->SetAbsolutePosition(v.trainAt);
    train->SplineWalkerNew->SetSpeed(0.0f);
    if (v.pushed) {
      for (int k = 1; k <= 3; ++k) {
        auto* car = lark::Runtime::Get().Find("World/Yard Cars/Arrangement 1/Yard Car 1-" + std::to_string(k));
        ASSERT_TRUE(car);
        // With the train at 346.3 the three cars land at 364.4, 380.6 and 396.8: 18.1 ahead of the
        // engine's position, then 16.2 apart.
        car->FindComponent<lark::SplineFollower>()->SetAbsolutePosition(v.trainAt + 18.1f + 16.2f * (k - 1));
      }
    }
    camera->transform.SetPosition(v.eye);
    camera->transform.LookAt(v.target);
    // Four frames run with the new poses before the picture is asked for, so it does not show the
    // previous view.
    for (int i = 0; i < 4; ++i) app.RunFrame(1.0 / 60);
    const std::string path = (dir / v.file).string();
    app.RequestScreenshot(path);
    app.RunFrame(1.0 / 60);
    ASSERT_EQ(app.lastScreenshot(), path);
    lark::Image img;
    ASSERT_TRUE(lark::ReadImageFile(path, img)) << path;
    const glm::vec3 top = larkspur::test::MeanColour(img, 0.0f, 0.0f, 1.0f, 0.05f);
    EXPECT_GT(top.b, top.r) << v.file << ": a sky at the top";
  }
}

}  // namespace
}  // namespace larkspur::content
