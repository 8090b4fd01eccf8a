#include <cmath>

#include "ConsistFixture.h"
#include "consist/FlexibleCarSpacer.h"
#include "ui/UiBuilder.h"

namespace larkspur::test {
namespace {

using Coupler = ConsistTest;

// The engine's coupler with both couple buttons of the two layouts and its sound.
struct Buttons {
  lark::ui::Button* newer = nullptr;
  lark::ui::Button* older = nullptr;
  lark::AudioSource* sound = nullptr;
};

Buttons WireButtons(CoupleController& couple) {
  lark::GameObject& canvas = lark::ui::AddCanvas("Interface");
  Buttons b;
  b.newer = &lark::ui::AddButton(canvas, "CoupleButton", {}, "", "couple");
  b.older = &lark::ui::AddButton(canvas, "CoupleButtonOld", {}, "", "couple");
  couple.CoupleButton = b.newer;
  couple.CoupleButtonOldInterface = b.older;
  b.sound = &couple.gameObject().AddComponent<lark::AudioSource>();
  b.sound->clip = std::make_shared<lark::AudioClip>("Clank", 1, 22050, std::vector<float>(22050, 0.1f));
  couple.CouplekSoundSource = b.sound;
  return b;
}

TEST_F(Coupler, EveryPressTogglesTheLockChangesTheIconSoundsAndEarns) {
  Load();
  Buttons b = WireButtons(couple());
  Frames(1);
  EXPECT_EQ(b.newer->Icon, "couple");
  for (bool lockedAfter : {false, true, false}) {
    AchievementStatus::DeleteAllAchievments();
    b.sound->Stop();
    couple().ToggleCouple();
    Frames(1);
    EXPECT_EQ(couple().CoupleLocked, lockedAfter);
    const char* icon = lockedAfter ? "couple" : "decouple";
    EXPECT_EQ(b.newer->Icon, icon);
    EXPECT_EQ(b.older->Icon, icon);
    EXPECT_TRUE(b.sound->isPlaying());
    EXPECT_TRUE(AchievementStatus::isAchievementEarned("Decoupler"));
  }
}

TEST_F(Coupler, DeCoupleUnlocksWithTheSoundAndEarnsNothing) {
  Load();
  Buttons b = WireButtons(couple());
  couple().DeCouple();
  couple().DeCouple();
  EXPECT_FALSE(couple().CoupleLocked);
  EXPECT_TRUE(b.sound->isPlaying());
  EXPECT_FALSE(AchievementStatus::isAchievementEarned("Decoupler"));
}

TEST_F(Coupler, ButtonsHiddenOnlyWhereNothingUncouples) {
  struct Case {
    const char* level;
    bool shown;
  };
  for (auto c : {Case{"Subway", false}, Case{"KidsScene", false}, Case{"FarmLand", true}}) {
    SetUp();
    Load(c.level);
    Buttons b = WireButtons(couple());
    Frames(1);
    EXPECT_EQ(b.newer->gameObject().IsActiveInTree(), c.shown) << c.level;
    EXPECT_EQ(b.older->gameObject().IsActiveInTree(), c.shown) << c.level;
    TearDown();
  }
}

TEST_F(Coupler, TheTwentyFifthBackCouplingIsTheMasters) {
  struct Case {
    int before;
    bool master;
  };
  for (auto c : {Case{0, false}, Case{23, false}, Case{24, true}}) {
    SetUp();
    Load();
    AchievementStatus::BackCoupleCount = c.before;
    couple().BackCouple(true);
    EXPECT_EQ(AchievementStatus::BackCoupleCount, c.before + 1);
    EXPECT_TRUE(AchievementStatus::isAchievementEarned("Backcoupler"));
    EXPECT_EQ(AchievementStatus::isAchievementEarned("Back Couple Master"), c.master) << c.before;
    EXPECT_FALSE(couple().IsFrontCoupled);
    EXPECT_TRUE(couple().IsBackCoupled);
    TearDown();
  }
}

// ------------------------------------------------------------------ yard cars

struct YardCar {
  FlexibleCarSpacer* spacer;
  lark::SplineFollower* walker;
};

YardCar MakeYardCar(const std::string& name, float at, bool yard = true, lark::GameObject* parent = nullptr) {
  auto& rt = lark::Runtime::Get();
  auto& car = rt.CreateObject(name, parent);
  car.tag = "ShuntingCar";
  auto& walker = car.AddComponent<lark::SplineFollower>();
  walker.SetSpline(lark::Runtime::Get().Find("MainSpline")->FindComponent<lark::TrackSpline>());
  walker.SetAbsolutePosition(at);
  auto& spacer = car.AddComponent<FlexibleCarSpacer>();
  spacer.isNewFlexibleCar = yard;
  spacer.NoCarSpacer = true;
  spacer.MyWidth = 12.0f;
  return {&spacer, &walker};
}

// One frame for the new cars to start (physics steps only reach started components), then
// one physics step.
void PhysicsStep() {
  lark::Runtime::Get().Step(1.0 / 60);
  lark::Runtime::Get().Step(0.02);
}

float MainLength() { return lark::Runtime::Get().Find("MainSpline")->FindComponent<lark::TrackSpline>()->length(); }

TEST_F(Coupler, YardCarLetGoWhenTheSetItHoldsIsHidden) {
  struct Case {
    float at;
    float after;
  };
  for (auto c : {Case{500, 300}, Case{150, 150}}) {
    SetUp();
    Load();
    Spawn(3);
    Frames(1);
    lark::GameObject& setCar = spacer().Carts[0]->gameObject();
    auto& held = setCar.AddComponent<FlexibleCarSpacer>();
    YardCar yard = MakeYardCar("Yard", c.at);
    yard.spacer->FrontCoupledTo = held;
    yard.spacer->FrontCoupled = true;
    yard.spacer->CarSpacerEnabled = true;
    yard.walker->SetSpeed(3.0f);
    cars().CurrentCars->SetActiveFlag(false);  // the set is hidden
    PhysicsStep();
    EXPECT_FALSE(yard.spacer->FrontCoupledTo) << c.at;
    EXPECT_FALSE(yard.spacer->FrontCoupled);
    EXPECT_FALSE(yard.spacer->CarSpacerEnabled);
    EXPECT_FLOAT_EQ(yard.walker->speed(), 0.0f);
    EXPECT_NEAR(yard.walker->absolutePosition(), c.after, 0.1) << c.at;  // it rolled for one frame first
    TearDown();
  }
}

TEST_F(Coupler, ACoupledCarThatWasRemovedCountsAsNone) {
  Load();
  Frames(1);
  YardCar front = MakeYardCar("Front", 500);
  YardCar rear = MakeYardCar("Rear", 488);
  rear.spacer->FrontCoupledTo = *front.spacer;
  rear.spacer->FrontCoupled = true;
  couple().IsShuntingFrontCoupled = true;
  lark::Destroy(front.spacer->gameObject());
  Frames(1);
  lark::Log::ClearCaptured();
  PhysicsStep();
  EXPECT_FALSE(rear.spacer->FrontCoupledTo);
  EXPECT_NEAR(rear.walker->absolutePosition(), 488, 1e-3);
  EXPECT_FALSE(Logged(lark::Log::TakeCaptured(), "An error occurred"));
}

TEST_F(Coupler, WhereTheEngineIsAcrossTheStartOfTheMainLoop) {
  struct Case {
    float engine;  // negative: from the loop's end
    float car;
    bool inFront;
  };
  for (auto c :
       {Case{3, -5, true}, Case{-5, 3, false}, Case{900, 700, true}, Case{700, 900, false}, Case{399, -401, false}}) {
    SetUp();
    Load();
    const float length = MainLength();
    auto at = [&](float p) { return p < 0 ? length + p : p; };
    engine().SetAbsolutePosition(at(c.engine));
    YardCar yard = MakeYardCar("Yard", at(c.car));
    yard.spacer->trainInFront = !c.inFront;
    PhysicsStep();
    EXPECT_EQ(yard.spacer->trainInFront, c.inFront) << c.engine << " " << c.car;
    EXPECT_NEAR(yard.spacer->MyTrainDistance, at(c.engine), 1e-3);
    TearDown();
  }
}

TEST_F(Coupler, PulledYardCarsCorrectOnlyErrorsFromTheLimit) {
  struct Case {
    float error;
    bool corrected;
  };
  for (auto c : {Case{0.4f, false}, Case{-0.45f, false}, Case{0.6f, true}, Case{-3.0f, true}}) {
    SetUp();
    Load("TestLevel", {.engineAt = 800});
    Frames(1);
    YardCar front = MakeYardCar("Front", 600);
    YardCar rear = MakeYardCar("Rear", 600 - 12 + c.error);
    rear.spacer->FrontCoupledTo = *front.spacer;
    couple().IsShuntingFrontCoupled = true;  // the string hangs behind the engine
    PhysicsStep();
    EXPECT_TRUE(rear.spacer->FrontCoupled);
    const float expected = c.corrected ? 588.0f : 588.0f + c.error;
    EXPECT_NEAR(rear.walker->absolutePosition(), expected, 1e-3) << c.error;
    TearDown();
  }
}

TEST_F(Coupler, PushedYardCarsKeepTheirWidthAheadOfTheCarBehind) {
  Load("TestLevel", {.engineAt = 500});
  Frames(1);
  YardCar rear = MakeYardCar("Rear", 520);
  YardCar front = MakeYardCar("Front", 535);
  front.spacer->BackCoupledTo = *rear.spacer;
  rear.walker->SetSpeed(4.0f);
  couple().IsShuntingBackCoupled = true;  // pushed ahead of the engine
  PhysicsStep();
  EXPECT_TRUE(front.spacer->BackCoupled);
  EXPECT_FLOAT_EQ(front.walker->speed(), 4.0f);
  EXPECT_NEAR(front.walker->absolutePosition() - rear.walker->absolutePosition(), 12.0f, 1e-3);
}

TEST_F(Coupler, YardCarsStandUnlessTheEngineHoldsAString) {
  struct Case {
    bool front, back;
    float car;  // the engine stands at 800
    bool moves;
  };
  for (auto c : {Case{false, false, 600, false}, Case{true, false, 600, true}, Case{true, false, 1000, false},
                 Case{false, true, 1000, true}, Case{false, true, 600, false}, Case{true, true, 600, true}}) {
    SetUp();
    Load("TestLevel", {.engineAt = 800});
    Frames(1);
    YardCar lead = MakeYardCar("Lead", c.car + 20);
    YardCar car = MakeYardCar("Car", c.car);
    car.spacer->FrontCoupledTo = *lead.spacer;
    lead.walker->SetSpeed(5.0f);
    car.walker->SetSpeed(5.0f);
    couple().IsShuntingFrontCoupled = c.front;
    couple().IsShuntingBackCoupled = c.back;
    PhysicsStep();
    EXPECT_EQ(car.walker->speed() > 0.0f, c.moves) << c.front << c.back << " " << c.car;
    TearDown();
  }
}

TEST_F(Coupler, SetCarsStandUnlessTheirSetIsConnected) {
  for (bool connected : {false, true}) {
    SetUp();
    Load();
    Spawn(3);
    Frames(1);
    YardCar lead = MakeYardCar("Lead", 700);
    YardCar setCar = MakeYardCar("SetCar", 688, false);
    setCar.spacer->FrontCoupledTo = *lead.spacer;
    lead.walker->SetSpeed(2.0f);
    setCar.walker->SetSpeed(2.0f);
    train().CurrentCarCoupleStatus->SetEnabled(false);  // held as the test says
    train().CurrentCarCoupleStatus->ConnectedToTrain = connected;
    PhysicsStep();
    EXPECT_EQ(setCar.walker->speed() > 0.0f, connected);
    TearDown();
  }
}

}  // namespace
}  // namespace larkspur::test
