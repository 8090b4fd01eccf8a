// The ready-made clips on small models: running gear in step, barriers, walking figures.
#include "anim/ProceduralClips.h"

#include "anim/Animation.h"
#include "anim/Animator.h"
#include "engine/anim/AnimTestUtil.h"

namespace lark::testing {
namespace {

class ProceduralClipsTest : public AnimTest {};

TEST(RollingRate, OneTurnPerCircumference) {
  EXPECT_NEAR(anim::RollingDegreesPerSecond(3.14159265f, 1.0f), 360.0f, 1e-3f);
  EXPECT_NEAR(anim::RollingDegreesPerSecond(1.0f, 2.0f), 360.0f / (2.0f * 3.14159265f), 1e-3f);
  EXPECT_EQ(anim::RollingDegreesPerSecond(5.0f, 0.0f), 0.0f);
}

TEST_F(ProceduralClipsTest, RunningGearKeepsRodsAndCrossheadsWithTheCrankPin) {
  GameObject& engine = Make("Engine");
  GameObject& wheel = Make("Driver1", &engine);
  GameObject& rod = Make("CouplingRod", &engine);
  GameObject& head = Make("Crosshead", &engine);
  GameObject& conrod = Make("ConnectingRod", &engine);
  rod.transform.SetLocalPosition({0, 0.5f, 1.0f});
  head.transform.SetLocalPosition({0, 0.5f, -1.0f});
  anim::RunningGear gear;
  gear.wheels = {"Driver1"};
  gear.couplingRods = {"CouplingRod"};
  gear.crossheads = {"Crosshead"};
  gear.connectingRods = {"ConnectingRod"};
  gear.crank = {0, 0.2f, 0};
  gear.crossheadStroke = 0.4f;  // twice the crank: the crosshead travels with the pin
  gear.degreesPerSecond = 90.0f;
  Animation& a = engine.AddComponent<Animation>();
  a.AddClip(anim::Drive(gear));
  a.Play();
  for (int quarter = 1; quarter <= 4; ++quarter) {
    Run(1.0);  // a quarter turn each second
    SCOPED_TRACE("quarter " + std::to_string(quarter));
    glm::quat turn = glm::angleAxis(glm::radians(90.0f * quarter), glm::vec3(1, 0, 0));
    EXPECT_NEAR(std::abs(glm::dot(wheel.transform.localRotation(), turn)), 1.0f, 1e-4f);
    glm::vec3 pin = turn * gear.crank;
    // The coupling rod rides round with the pin and stays level.
    EXPECT_NEAR(glm::distance(rod.transform.localPosition(), glm::vec3(0, 0.5f, 1.0f) + pin - gear.crank), 0.0f, 1e-4f);
    EXPECT_NEAR(std::abs(rod.transform.localRotation().w), 1.0f, 1e-6f);
    // The crosshead follows the pin along the engine.
    EXPECT_NEAR(head.transform.localPosition().z, -1.0f + pin.z, 1e-4f);
    EXPECT_NEAR(head.transform.localPosition().y, 0.5f, 1e-6f);
    // The connecting rod's wheel end rises with the pin (a turn about the axle that lifts +Z).
    float rodTurn = TurnAbout(conrod.transform.localRotation(), {1, 0, 0});
    EXPECT_NEAR(rodTurn, -10.0f * pin.y / 0.2f, 1e-3f);
  }
}

TEST_F(ProceduralClipsTest, BarrierStartsRaisedAndLowersOnce) {
  GameObject& crossing = Make("Crossing");
  GameObject& arm = Make("Arm", &crossing);
  Animation& a = crossing.AddComponent<Animation>();
  a.playAutomatically = false;
  a.AddClip(anim::RailCrossingDown("Arm"));
  ClipRef up = anim::RailCrossingUp("Arm");
  a.AddClip(up);
  ASSERT_TRUE(a.Sample("RailCrossingUp", up->length()));
  auto turn = [&] { return TurnAbout(arm.transform.localRotation(), {0, 0, 1}); };
  EXPECT_NEAR(turn(), 80.0f, 1e-3f);
  Run(1.0);
  EXPECT_NEAR(turn(), 80.0f, 1e-3f);
  a.Play("RailCrossingDown");
  Run(4.5);
  EXPECT_NEAR(turn(), 0.0f, 1e-3f);
  EXPECT_FALSE(a.isPlaying());
}

TEST_F(ProceduralClipsTest, WalkingPassengerSwingsLegsAgainstEachOtherAndArmsAgainstLegs) {
  GameObject& passenger = Make("Passenger");
  passenger.transform.SetLocalPosition({5, 0, 0});
  GameObject* parts[4];
  const char* names[4] = {"LegL", "LegR", "ArmL", "ArmR"};
  for (int i = 0; i < 4; ++i) parts[i] = &Make(names[i], &passenger);
  Animation& a = passenger.AddComponent<Animation>();
  a.AddClip(anim::PassengerWalk());
  ASSERT_TRUE(a.Play("NewPassengerWalk"));
  bool sawForward = false;
  for (int frame = 0; frame < 40; ++frame) {
    Runtime::Get().Step(0.05);
    float legL = TurnAbout(parts[0]->transform.localRotation(), {1, 0, 0});
    float legR = TurnAbout(parts[1]->transform.localRotation(), {1, 0, 0});
    float armL = TurnAbout(parts[2]->transform.localRotation(), {1, 0, 0});
    float armR = TurnAbout(parts[3]->transform.localRotation(), {1, 0, 0});
    EXPECT_NEAR(legL, -legR, 1e-3f);
    EXPECT_NEAR(armL * 25.0f, -legL * 20.0f, 1e-2f);
    EXPECT_NEAR(armR, -armL, 1e-3f);
    EXPECT_LE(std::abs(legL), 25.0f + 1e-3f);
    if (legL > 20.0f) sawForward = true;
  }
  EXPECT_TRUE(sawForward);
  // The walk never moves the passenger itself: the game walks it.
  EXPECT_EQ(passenger.transform.localPosition(), glm::vec3(5, 0, 0));
}

TEST_F(ProceduralClipsTest, DancingDriverMovesItsArmsAndStaysPut) {
  GameObject& figure = Make("Driver");
  figure.transform.SetLocalEulerAngles({0, 30, 0});
  GameObject& arm = Make("ArmL", &figure);
  for (const char* part : {"LegL", "LegR", "ArmR"}) Make(part, &figure);
  Animator& a = figure.AddComponent<Animator>();
  a.SetController(anim::DriverDances());
  a.SetBool("Dance", true);
  float highest = 0.0f;
  for (int frame = 0; frame < 30; ++frame) {
    Runtime::Get().Step(0.05);
    highest = std::max(highest, TurnAbout(arm.transform.localRotation(), {1, 0, 0}));
  }
  EXPECT_GT(highest, 120.0f);  // the arm goes up over the head
  EXPECT_NEAR(TurnAbout(figure.transform.localRotation(), {0, 1, 0}), 30.0f, 1e-3f);
  EXPECT_TRUE(Warnings().empty());
}

}  // namespace
}  // namespace lark::testing
