#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "crash/CrashHandler.h"
#include "crash/StopperController.h"
#include "game/consist/ConsistFixture.h"
#include "physics/BoxCollider.h"
#include "physics/RigidBody.h"
#include "render/MeshBuilder.h"
#include "render/MeshRenderer.h"

namespace larkspur::test {
namespace {

struct Crash : ConsistTest {
  lark::GameObject* car0 = nullptr;

  // Loads a level, gives the engine a body part to collide with, a crash handler and a
  // reference car turned by `angle` degrees against the engine.
  CrashHandler& Arm(const std::string& level = "TestLevel", float angle = 0.0f) {
    Load(level);
    auto& part = lark::Runtime::Get().CreateObject("Body", &train().gameObject());
    part.AddComponent<lark::MeshRenderer>().mesh = lark::MeshBuilder::Box({2, 1, 4});
    auto& crash = train().gameObject().AddComponent<CrashHandler>();
    car0 = &lark::Runtime::Get().CreateObject("Car0");
    crash.Car0 = *car0;
    Frames(1);
    Turn(angle);
    return crash;
  }
  CrashHandler& crash() { return *train().gameObject().FindComponent<CrashHandler>(); }
  void Turn(float angle) {
    car0->transform.SetRotation(engine().transform().rotation() *
                                glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0)));
  }
  void RunAt(float speed) { engine().SetSpeed(speed); }
};

TEST_F(Crash, DerailsWhenFastAndTheAngleReachesTheLevelsLimit) {
  struct Case {
    const char* level;
    int engine;
    float belowTop;  // speed under the engine's curve limit
    float angle;
    bool derails;
  };
  const Case cases[] = {
      {"FarmLand", 9, 2.0f, 6.01f, true},      {"FarmLand", 9, 2.0f, 5.9f, false},
      {"FarmLand", 9, 2.1f, 30.0f, false},     {"Subway", 9, 0.0f, 0.61f, true},
      {"AirportRun", 9, 0.0f, 2.4f, false},    {"SomewhereElse", 9, 0.0f, 8.9f, false},
      {"SomewhereElse", 9, 0.0f, 9.01f, true}, {"KidsScene", 3, 0.0f, 10.01f, true},
      {"FarmLand", 60, 0.5f, 40.0f, false},    {"FarmLand", 60, 0.0f, 6.01f, true},
      {"FarmLand", 62, -20.0f, 170.0f, false}, {"ShuntingYard", 9, -20.0f, 170.0f, false},
  };
  for (const Case& c : cases) {
    SetUp();
    Arm(c.level, c.angle);
    train().SelectedEngine = c.engine;
    info().SplineTopSpeed = 20.0f;
    RunAt(20.0f - c.belowTop);
    Turn(c.angle);
    crash().CheckCrash();
    EXPECT_EQ(crash().Crashed, c.derails) << c.level << " engine " << c.engine << " angle " << c.angle;
    EXPECT_EQ(TrainController::Crashes, c.derails ? 1 : 0);
    TearDown();
    TrainController::Crashes = 0;
  }
}

TEST_F(Crash, TheAngleIsTheSmallestRotationBetweenEngineAndCar) {
  Arm();
  for (float angle : {0.0f, 4.0f, 90.0f, 179.0f, 181.0f, 270.0f}) {
    Turn(angle);
    const float expected = angle > 180.0f ? 360.0f - angle : angle;
    EXPECT_NEAR(crash().EngineCarAngle(), expected, 0.05f) << angle;
  }
}

TEST_F(Crash, OptionOffStopsDerailmentsButNotBufferStops) {
  lark::SettingsStore::SetString("CrashesEnabled", "False");
  Arm("FarmLand", 45.0f);
  RunAt(30.0f);
  Turn(45.0f);
  Frames(1);
  EXPECT_FALSE(crash().CrashesEnabled);
  EXPECT_FALSE(crash().Crashed);
  crash().TrackEnd();
  EXPECT_TRUE(crash().Crashed);
  EXPECT_TRUE(crash().GoBackAfterCrash);
  EXPECT_TRUE(crash().TrackEndCrash);
  EXPECT_EQ(TrainController::Crashes, 1);
}

TEST_F(Crash, CoupledCarsTumbleWithTheEngineAndUncoupledOnesStay) {
  for (bool coupled : {true, false}) {
    SetUp();
    Arm();
    CartSpacer& set = Spawn(3);
    Frames(2);
    couple().IsFrontCoupled = coupled;
    crash().DoCrash(true);
    EXPECT_TRUE(TrainController::Crashed);
    EXPECT_TRUE(info().Crashed);
    EXPECT_TRUE(AchievementStatus::isAchievementEarned("Crasher"));
    EXPECT_NE(train().gameObject().FindComponent<lark::RigidBody>(), nullptr);
    EXPECT_NE(train().gameObject().FindInTree<lark::BoxCollider>(), nullptr);
    EXPECT_FALSE(engine().enabled());
    for (auto& car : set.Carts) {
      EXPECT_EQ(car->gameObject().FindComponent<lark::RigidBody>() != nullptr, coupled) << coupled;
      EXPECT_EQ(car->enabled(), !coupled);
    }
    TearDown();
    TrainController::Crashes = 0;
  }
}

TEST_F(Crash, RecoveryPutsTheTrainBackOnTheTrackAtSpeedOne) {
  Arm();
  CartSpacer& set = Spawn(3);
  Frames(2);
  const float at = engine().absolutePosition();
  crash().DoCrash(true);
  Frames(120);  // two seconds: the wreck has flown off
  EXPECT_GT(glm::distance(engine().transform().position(), engine().curvePosition()), 0.5f);
  // A second trigger while the crash plays out changes nothing.
  crash().TrackEnd();
  engine().SetSpeed(40.0f);
  Turn(90.0f);
  Frames(1);
  EXPECT_EQ(TrainController::Crashes, 1);
  EXPECT_FALSE(crash().GoBackAfterCrash);
  Frames(200);  // past the five seconds
  EXPECT_FALSE(crash().Crashed);
  EXPECT_FALSE(TrainController::Crashed);
  EXPECT_FALSE(crash().DelayStarted);
  EXPECT_FLOAT_EQ(train().CurrentSpeed, 1.0f);
  EXPECT_FLOAT_EQ(engine().speed(), 1.0f);
  EXPECT_EQ(train().gameObject().FindComponent<lark::RigidBody>(), nullptr);
  EXPECT_NEAR(engine().absolutePosition(), at, 5.0f);  // not moved back: no buffer stop
  EXPECT_LT(glm::distance(engine().transform().position(), engine().curvePosition()), 1e-3f);
  for (auto& car : set.Carts) {
    EXPECT_TRUE(car->enabled());
    EXPECT_EQ(car->gameObject().FindComponent<lark::RigidBody>(), nullptr);
    EXPECT_LT(glm::distance(car->transform().position(), car->curvePosition()), 1e-3f);
  }
}

TEST_F(Crash, BufferStopMovesTheTrainBackFortyAfterRecovery) {
  Arm();
  const float at = engine().absolutePosition();
  crash().TrackEnd();
  EXPECT_EQ(crash().CrashMessage.Get(), nullptr);  // no panel: nothing to show, nothing fails
  Frames(6 * 60);
  EXPECT_FALSE(crash().Crashed);
  EXPECT_NEAR(engine().absolutePosition(), at - 40.0f + 1.0f, 1.0f);
  EXPECT_TRUE(crash().GoBackAfterCrash);  // stays for later crashes
}

TEST_F(Crash, BufferStopCrashesAnEngineWithinItsReachOrBrakesIt) {
  for (bool justStop : {false, true}) {
    SetUp();
    Arm();
    info().FrontCouplingDistance = 10.0f;
    auto& stop = lark::Runtime::Get().CreateObject("Stop").AddComponent<StopperController>();
    stop.JustStop = justStop;
    stop.transform().SetPosition(engine().transform().position() + glm::vec3(0, 0, 4.5f));
    train().CurrentSpeed = 3.0f;
    Frames(1);
    EXPECT_EQ(crash().Crashed, !justStop) << justStop;
    EXPECT_EQ(crash().TrackEndCrash, !justStop);
    TearDown();
    TrainController::Crashes = 0;
  }
}

}  // namespace
}  // namespace larkspur::test
