#include "ConsistFixture.h"
#include "consist/FlexibleCarSpacer.h"
#include "consist/ShuntingController.h"

namespace larkspur::test {
namespace {

using Shunting = ConsistTest;

constexpr float kCarSlot = 12.0f;  // the test yard cars' length over their couplers

// A yard car on "MainSpline" with its couplers at both ends (its front faces its way of travel).
ShuntingController& MakeShuntingCar(const std::string& name, float at) {
  auto& rt = lark::Runtime::Get();
  auto& car = rt.CreateObject(name);
  car.tag = "ShuntingCar";
  auto& walker = car.AddComponent<lark::SplineFollower>();
  walker.SetSpline(rt.Find("MainSpline")->FindComponent<lark::TrackSpline>());
  walker.SetAbsolutePosition(at);
  auto& front = rt.CreateObject("FrontCoupler", &car);
  front.transform.SetLocalPosition({0, 1, -kCarSlot * 0.5f});
  auto& rear = rt.CreateObject("RearCoupler", &car);
  rear.transform.SetLocalPosition({0, 1, kCarSlot * 0.5f});
  auto& spacer = car.AddComponent<FlexibleCarSpacer>();
  spacer.isNewFlexibleCar = true;
  spacer.NoCarSpacer = true;
  spacer.MyWidth = kCarSlot;
  spacer.FrontCoupler = front;
  spacer.RearCoupler = rear;
  auto& shunting = car.AddComponent<ShuntingController>();
  shunting.FrontCoupleDistance = 0.5f;
  return shunting;
}

TEST_F(Shunting, NothingCouplesInACarsFirstNineteenFrames) {
  for (int frames : {19, 20}) {
    SetUp();
    Load("TestLevel", {.engineAt = 300});
    ShuntingController& car = MakeShuntingCar("Yard", 310);  // its rear coupler 4 ahead of the engine
    Frames(frames);
    EXPECT_EQ(car.BackCoupledToTrain, frames == 20) << frames;
    EXPECT_EQ(couple().IsShuntingBackCoupled, frames == 20);
    EXPECT_EQ(AchievementStatus::BackCoupleCount, frames == 20 ? 1 : 0);
    TearDown();
  }
}

TEST_F(Shunting, CarsWhoseCouplersTouchCoupleUnlessTheyShareAName) {
  for (bool sameName : {true, false}) {
    SetUp();
    Load("TestLevel", {.engineAt = 300});
    ShuntingController& rear = MakeShuntingCar("Twin", 500);
    ShuntingController& front = MakeShuntingCar(sameName ? "Twin" : "Other", 500 + kCarSlot + 0.3f);
    // In a level every yard car exists before any gathers the others.
    rear.GatherShuntingCars();
    front.GatherShuntingCars();
    Frames(25);
    EXPECT_EQ(rear.MyFlexibleCarSpacer->FrontCoupledTo.Get() == front.MyFlexibleCarSpacer.Get(), !sameName);
    EXPECT_EQ(front.MyFlexibleCarSpacer->BackCoupledTo.Get() == rear.MyFlexibleCarSpacer.Get(), !sameName);
    TearDown();
  }
}

TEST_F(Shunting, AnEngineLeavesACarOnlyWithTheCouplerUnlockedAndMovingAway) {
  struct Case {
    bool pulled;  // the car hangs behind the engine; else it is pushed ahead of it
    float away;   // the engine's speed moving away from the car
    bool locked;
    bool kept;
  };
  for (auto c : {Case{true, 5, false, false}, Case{true, 5, true, true}, Case{false, -5, false, false},
                 Case{false, -5, true, true}}) {
    SetUp();
    Load("TestLevel", {.engineAt = 300});
    ShuntingController& car = MakeShuntingCar("Yard", c.pulled ? 292 : 310);
    Frames(25);
    ASSERT_TRUE(c.pulled ? car.FrontCoupledToTrain : car.BackCoupledToTrain) << c.pulled;
    couple().CoupleLocked = c.locked;
    Drive(c.away);
    Frames(30);
    EXPECT_EQ(car.FrontCoupledToTrain || car.BackCoupledToTrain, c.kept) << c.pulled << c.locked;
    EXPECT_EQ(couple().IsShuntingFrontCoupled || couple().IsShuntingBackCoupled, c.kept);
    if (c.kept) {
      // A pulled car keeps its gap behind the engine; a pushed one its place ahead of it.
      const float gap = engine().absolutePosition() - car.MyWalker->absolutePosition();
      const float pulled = kCarSlot - 0.9f + ShuntingController::AdjustDistance(train().SelectedEngine);
      const float pushed = -(info().FrontCouplingDistance - 0.6f - (10.0f - kCarSlot));
      EXPECT_NEAR(gap, c.pulled ? pulled : pushed, 0.2f);
    } else {
      EXPECT_FLOAT_EQ(car.MyWalker->speed(), 0.0f);
    }
    TearDown();
  }
}

TEST_F(Shunting, AYardCarAtTheEngineSwitchesTheSetsSpacerOffTenFramesLater) {
  Load("TestLevel", {.engineAt = 300});
  CartSpacer& set = Spawn(3);
  ShuntingController& car = MakeShuntingCar("Yard", 310);
  Frames(20);
  ASSERT_TRUE(car.BackCoupledToTrain);
  Frames(1);
  EXPECT_TRUE(set.FlexibleCarsEnabled);
  Frames(8);
  EXPECT_TRUE(set.enabled());
  Frames(3);
  EXPECT_FALSE(set.enabled());
}

TEST_F(Shunting, AChangeOfSetPutsAPushedYardCarBackWhereItStartedStanding) {
  Load("TestLevel", {.engineAt = 300});
  Spawn(3);
  ShuntingController& car = MakeShuntingCar("Yard", 310);
  Frames(20);
  ASSERT_TRUE(car.BackCoupledToTrain);
  Drive(4);
  Frames(30);
  ASSERT_GT(car.MyWalker->absolutePosition(), 311.0f);
  cars().ChangeCars();  // raises OnChangedCars at once
  EXPECT_FALSE(car.BackCoupledToTrain);
  EXPECT_FALSE(couple().IsShuntingBackCoupled);
  EXPECT_FLOAT_EQ(car.MyWalker->speed(), 0.0f);
  EXPECT_NEAR(car.MyWalker->absolutePosition(), 310.0f, 1e-3);
}

}  // namespace
}  // namespace larkspur::test
