// Pictures of FarmLand's working line side, drawn by the real renderer: the track switch both
// ways from above, a level crossing closed with road vehicles waiting, a signal, an electric
// engine under the overhead line, the crane at work. Made only on request:
//   LARKSPUR_PICTURES_DIR=docs/screenshots xvfb-run -a -s "-screen 0 1280x720x24"
//       build/tests/test_game_track --gtest_filter='LinesidePictures.*'
#include <gtest/gtest.h>

#include <cmath>

#include "PictureWindow.h"
#include "app/Application.h"
#include "camera/BetterMouseOrbit.h"
#include "consist/CarController.h"
#include "core/Runtime.h"
#include "interface/GUIController.h"
#include "levels/FarmLandLayout.h"
#include "levels/FarmLandLineside.h"
#include "render/Image.h"
#include "spline/SplineFollower.h"
#include "spline/TrackSpline.h"
#include "track/ConnectionController.h"
#include "track/RailCrossing.h"
#include "track/RailwayCrane.h"
#include "train/TrainController.h"

namespace larkspur::test {
namespace {

struct Level {
  lark::Application& app;
  TrainController* train = nullptr;
  lark::GameObject* camera = nullptr;
  lark::TrackSpline* main = nullptr;

  // Drawing is slow under a virtual display: the level runs in steps of 1/20 s meanwhile.
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 20 + 0.5f); ++i) app.RunFrame(1.0 / 20);
  }
  void Shoot(const std::filesystem::path& file) {
    app.RequestScreenshot(file.string());
    app.RunFrame(1.0 / 60);
    lark::Image img;
    ASSERT_TRUE(lark::ReadImageFile(file.string(), img)) << file;
  }
  void Look(glm::vec3 eye, glm::vec3 target) {
    camera->FindComponent<BetterMouseOrbit>()->SetEnabled(false);
    camera->transform.SetPosition(eye);
    camera->transform.LookAt(target);
  }
  void Place(float along, float speed, lark::TrackSpline* spline = nullptr) {
    train->SplineWalkerNew->SetSpline(spline ? spline : main);
    train->SplineWalkerNew->SetAbsolutePosition(along);
    train->CurrentSpeed = speed;
    train->SplineWalkerNew->SetSpeed(speed);
  }
  void Cars(int set) {
    train->MyCarController->CarIndex = set - 1;
    train->MyCarController->ChangeCars();
  }
  glm::vec3 Left(float along) const {
    glm::vec3 t = main->TangentAtDistance(along);
    return glm::normalize(glm::vec3(t.z, 0, -t.x));
  }
};

template <class F>
void WithFarmLand(const char* store, F shoot) {
  const std::filesystem::path dir = PicturesDir();
  if (dir.empty()) GTEST_SKIP() << "set LARKSPUR_PICTURES_DIR and run under a display";
  PictureWindow window(store);
  lark::Application& app = window.app();
  ASSERT_TRUE(app.Open());
  ASSERT_TRUE(lark::Runtime::Get().LoadScene("FarmLand"));
  Level level{app};
  level.train = lark::FindTagged("Player")->FindComponent<TrainController>();
  level.camera = lark::FindTagged("MainCamera");
  level.main = lark::Runtime::Get().Find("Tracks/MainSpline")->FindComponent<lark::TrackSpline>();
  level.Run(0.1f);
  // The pictures move the engine's follower themselves (no speed steps, no station stops).
  level.train->SetEnabled(false);
  lark::Runtime::Get().FindFirst<GUIController>()->SetEnabled(false);
  shoot(level, dir);
}

TEST(LinesidePictures, SwitchBothWays) {
  WithFarmLand("lark-switch-pictures", [](Level& l, const std::filesystem::path& dir) {
    const float out = l.main->FindPoint("BranchOut")->distance();
    l.Cars(29);  // six coaches
    auto* cc = lark::Runtime::Get().FindFirst<ConnectionController>();
    for (bool straight : {true, false}) {
      if (cc->Straight != straight) cc->ToggleTrack();  // the button shows the way too
      l.Place(out - 150.0f, 20.0f);
      l.Run(12.0f);  // the engine past the turnout, the coaches strung across it
      l.Place(l.train->SplineWalkerNew->absolutePosition(), 0.0f, l.train->SplineWalkerNew->spline());
      const glm::vec3 at = l.main->PointAtDistance(out + 30.0f);
      l.Look(at + l.Left(out) * 35.0f + l.main->TangentAtDistance(out) * -55.0f + glm::vec3(0, 55, 0),
             at + l.Left(out) * 4.0f);
      l.Run(0.1f);
      l.Shoot(dir / (straight ? "switch-straight.png" : "switch-curved.png"));
    }
  });
}

TEST(LinesidePictures, LevelCrossingClosed) {
  WithFarmLand("lark-crossing-pictures", [](Level& l, const std::filesystem::path& dir) {
    // The crossing nearest the main line's southern straight.
    RailCrossing* barrier = nullptr;
    float best = 1e9f, along = 0;
    for (auto* c : lark::Runtime::Get().FindAll<RailCrossing>()) {
      glm::vec3 p = c->gameObject().transform.position();
      for (float d = 0; d < 900; d += 2) {
        float e = glm::length(l.main->PointAtDistance(d) - p);
        if (e < best) best = e, barrier = c, along = d;
      }
    }
    ASSERT_TRUE(barrier);
    lark::GameObject& group = barrier->gameObject().transform.parent()->gameObject();
    const glm::vec3 mid = group.transform.position();
    // The road vehicles come up to the crossing from both sides.
    auto* lanes = lark::Runtime::Get().Find(group.Path() + " Lanes");
    ASSERT_TRUE(lanes);
    auto* loop = lanes->FindComponent<lark::TrackSpline>();
    int k = 0;
    for (const char* name : {"Road Vehicle 1", "Road Vehicle 2"}) {
      auto* f = lark::Runtime::Get().Find(group.Path() + "/" + name)->FindComponent<lark::SplineFollower>();
      float bestD = 0, bestE = 1e9f;
      for (float d = k * loop->length() * 0.5f; d < (k + 1) * loop->length() * 0.5f; d += 1) {
        float e = glm::length(loop->PointAtDistance(d) - mid);
        if (e < bestE) bestE = e, bestD = d;
      }
      f->SetAbsolutePosition(bestD - 60.0f);
      ++k;
    }
    l.Place(along - 140.0f, 0.0f);
    l.Run(7.0f);
    EXPECT_TRUE(barrier->State);
    // From behind the first waiting vehicle, along the road to the closed crossing.
    lark::GameObject* first = lark::Runtime::Get().Find(group.Path() + "/Road Vehicle 1");
    const glm::vec3 v = first->transform.position();
    const glm::vec3 road = glm::normalize(glm::vec3(mid.x - v.x, 0, mid.z - v.z));
    const glm::vec3 side = glm::cross(road, glm::vec3(0, 1, 0));
    l.Look(v - road * 16.0f - side * 5.0f + glm::vec3(0, 6, 0), mid + glm::vec3(0, 1.5f, 0));
    l.Run(0.1f);
    l.Shoot(dir / "level-crossing.png");
  });
}

TEST(LinesidePictures, Signals) {
  WithFarmLand("lark-signal-pictures", [](Level& l, const std::filesystem::path& dir) {
    lark::GameObject* signal = lark::Runtime::Get().Find("World/Working Lineside/Signals/Signal 2");
    ASSERT_TRUE(signal);
    const glm::vec3 s = signal->transform.position();
    float along = 0, best = 1e9f;
    for (float d = 0; d < l.main->length(); d += 2) {
      float e = glm::length(l.main->PointAtDistance(d) - s);
      if (e < best) best = e, along = d;
    }
    // The train has just passed: the signal shows red behind it.
    l.Place(along, 0.0f);
    l.Run(0.2f);
    l.Place(along + 70.0f, 0.0f);
    l.Run(0.5f);
    const glm::vec3 t = l.main->TangentAtDistance(along);
    l.Look(s - t * 22.0f + l.Left(along) * 4.0f + glm::vec3(0, 3.5f, 0), s + glm::vec3(0, 3.5f, 0) + t * 20.0f);
    l.Run(0.1f);
    l.Shoot(dir / "signal-red.png");
  });
}

TEST(LinesidePictures, ElectricEngineUnderWires) {
  WithFarmLand("lark-wire-pictures", [](Level& l, const std::filesystem::path& dir) {
    l.train->SelectedEngine = 78 - 1;  // the Taurus
    l.train->ChangeEngines();
    const float along = (content::farmland::kWiresFrom + content::farmland::kWiresTo) * 0.5f;
    l.Place(along, 0.0f);
    l.Run(0.5f);
    const glm::vec3 at = l.main->PointAtDistance(along);
    const glm::vec3 t = l.main->TangentAtDistance(along);
    l.Look(at + t * 28.0f - l.Left(along) * 16.0f + glm::vec3(0, 5.0f, 0), at + glm::vec3(0, 4.0f, 0));
    l.Run(0.1f);
    l.Shoot(dir / "electric-under-wires.png");
  });
}

TEST(LinesidePictures, CraneAtWork) {
  WithFarmLand("lark-crane-pictures", [](Level& l, const std::filesystem::path& dir) {
    l.Place(content::farmland::kCraneStop, 0.0f);
    l.Cars(30);
    l.Run(0.5f);
    auto* crane = lark::Runtime::Get().FindFirst<RailwayCrane>(lark::Inactive::Include);
    ASSERT_TRUE(crane && crane->enabled());
    // Two crates aboard, the third swung out on the hook, halfway back.
    for (int i = 0; i < 5; ++i) {
      crane->RotateCrane();
      l.Run(3.5f);
    }
    crane->RotateCrane();
    l.Run(1.2f);
    const float along = content::farmland::kCraneStop - 18.0f;
    const glm::vec3 at = l.main->PointAtDistance(along);
    const glm::vec3 t = l.main->TangentAtDistance(along);
    l.Look(at + l.Left(along) * 26.0f + t * 18.0f + glm::vec3(0, 12.0f, 0),
           at + l.Left(along) * 4.0f + glm::vec3(0, 3, 0));
    l.Run(0.05f);
    l.Shoot(dir / "crane-at-work.png");
  });
}

}  // namespace
}  // namespace larkspur::test
