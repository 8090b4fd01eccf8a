// FarmLand's level crossings: the barriers are fully down before a train reaches the road,
// up to the roster's top speed (320 km/h, 53.3 world units per second).
#include <cmath>

#include "TrackFixture.h"
#include "interface/GUIController.h"
#include "track/RailCrossing.h"

namespace larkspur::test {
namespace {

using CrossingTiming = TrackTest;

TEST_F(CrossingTiming, BarriersAreDownBeforeTheTrainReachesTheRoad) {
  for (float speed : {10.0f, 30.0f, 53.4f}) {
    SetUp();
    ASSERT_TRUE(lark::Runtime::Get().LoadScene("FarmLand"));
    Frames(1);
    auto& train = *lark::FindTagged("Player")->FindComponent<TrainController>();
    // The test drives the engine's follower: no speed steps from the train or its interface.
    train.SetEnabled(false);
    lark::Runtime::Get().FindFirst<GUIController>()->SetEnabled(false);
    lark::SplineFollower& engine = *train.SplineWalkerNew;
    lark::TrackSpline& main = *engine.spline();
    // The first crossing of the main line after the start, and the engine 600 m before it.
    std::vector<RailCrossing*> barriers;
    float at = 0;
    for (float d = 0; d < main.length() && barriers.empty(); d += 1) {
      for (auto* c : lark::Runtime::Get().FindAll<RailCrossing>()) {
        if (glm::length(c->gameObject().transform.parent()->position() - main.PointAtDistance(d)) < 3.0f) {
          at = d;
          for (auto* b : c->gameObject().transform.parent()->gameObject().FindAllInTree<RailCrossing>())
            barriers.push_back(b);
          break;
        }
      }
    }
    ASSERT_EQ(barriers.size(), 2u);
    engine.SetAbsolutePosition(std::fmod(at - 600.0f + main.length(), main.length()));
    for (int f = static_cast<int>(594.0f / speed * 60.0f); f > 0; --f) {  // up to 6 m before the road
      engine.SetSpeed(speed);
      Frames(1);
    }
    for (RailCrossing* b : barriers) {
      EXPECT_TRUE(b->State) << speed;
      // Lowered: the arm lies level again, as built.
      const glm::vec3 e = b->Arm->transform.Find("Arm")->localEulerAngles();
      EXPECT_NEAR(std::abs(std::remainder(e.z, 360.0f)), 0.0f, 1.0f) << "at speed " << speed;
    }
    TearDown();
  }
}

}  // namespace
}  // namespace larkspur::test
