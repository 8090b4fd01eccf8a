// The freight crane: loading three crates and unloading them in order, the pause at each
// change of mode, the crate it picks, a change of set, and the crane button.
#include "TrackFixture.h"
#include "consist/CarController.h"
#include "physics/RigidBody.h"
#include "props/LinesideKit.h"
#include "track/RailwayCrane.h"

namespace larkspur::test {
namespace {

// A crane at the origin whose hook hangs 9 m behind its pivot (its rest over the train) and
// swings out to the left; the container below the hook's rest; no ground (free crates fall).
void BuildCraneLevel(lark::Scene& s) {
  BuildSwitchLevel(s);
  auto& car = s.CreateObject("Crane Car");
  auto& arm = s.CreateObject("Crane", &car);
  auto& hook = s.CreateObject("CraneHook", &arm);
  hook.transform.SetLocalPosition({0, 4, 9});
  auto& container = s.CreateObject("Deck", &car);
  container.transform.SetLocalPosition({0, 2, 9});
  auto& obj = s.CreateObject("Freight Crane");
  auto& crane = obj.AddComponent<RailwayCrane>();
  crane.crane = arm;
  crane.craneHook = hook;
  crane.craneContainer = container;
  crane.CrateTemplate = content::CrateTemplate();
  crane.rotMaxCrane = 70;
  crane.rotSpeedCrane = 90;  // a full swing in a second
  crane.ContainerSlot = {0, 0, 0};
  crane.ContainerSlotStep = {0, 0, 1.8f};
}

struct Crane : TrackTest {
  void LoadCrane() { Load(BuildCraneLevel); }
  static RailwayCrane& Arm() { return *Find("Freight Crane").FindComponent<RailwayCrane>(); }
  static void Swing() {
    Arm().RotateCrane();
    Seconds(1.5f);
  }
  static std::size_t Crates() { return lark::FindAllTagged("trainCargo").size(); }
  static std::size_t OnDeck() { return Find("Crane Car/Deck").transform.childCount(); }
};

TEST_F(Crane, LoadsThreeCratesThenUnloadsThemEachSwingAPointAndPausingAtEachChange) {
  LoadCrane();
  struct Step {
    const char* what;
    int count;
    bool load;
    bool onHook;
    std::size_t crates, onDeck;
    float score;
  };
  const Step steps[] = {
      {"out: a new crate on the hook", 0, true, true, 1, 0, 0},
      {"back: set down on the train", 1, true, false, 1, 1, 1},
      {"out: a second new crate", 1, true, true, 2, 1, 1},
      {"back: the second aboard", 2, true, false, 2, 2, 2},
      {"out: the third", 2, true, true, 3, 2, 2},
      {"back: three aboard, the crane turns to unloading", 3, false, false, 3, 3, 3},
      {"out: paused, nothing happens", 3, false, false, 3, 3, 3},
      {"back: a crate off the train", 3, false, true, 3, 2, 3},
      {"out: dropped beside the track", 2, false, false, 3, 2, 4},
      {"back: the next one off the train", 2, false, true, 3, 1, 4},
      {"out: dropped", 1, false, false, 3, 1, 5},
      {"back: the last one", 1, false, true, 3, 0, 5},
      {"out: dropped, the crane turns to loading", 0, true, false, 3, 0, 6},
  };
  for (const Step& s : steps) {
    Swing();
    EXPECT_EQ(Arm().CrateCount, s.count) << s.what;
    EXPECT_EQ(Arm().Load, s.load) << s.what;
    EXPECT_EQ(static_cast<bool>(Arm().cargo), s.onHook) << s.what;
    EXPECT_EQ(Crates(), s.crates) << s.what;
    EXPECT_EQ(OnDeck(), s.onDeck) << s.what;
    EXPECT_FLOAT_EQ(TrainController::Score, s.score) << s.what;
  }
}

TEST_F(Crane, WithThreeCratesInTheLevelLoadingPicksTheNearestCrateThatIsNotHeld) {
  LoadCrane();
  // The hook stands out to the left at (-9, 4, 0) once swung out. Held crates are kinematic
  // without gravity; the free ones here are kept from falling (kinematic) but count as free.
  auto place = [](glm::vec3 at, bool held) {
    lark::GameObject& c = lark::CreateFromTemplate(*content::CrateTemplate());
    c.transform.SetPosition(at);
    auto* body = c.FindComponent<lark::RigidBody>();
    body->SetKinematic(true);
    body->SetUseGravity(!held);
    return &c;
  };
  lark::GameObject* nearestHeld = place({-9, 3, 0}, true);
  lark::GameObject* nearestFree = place({-9, 3, 6}, false);
  place({-9, 3, 15}, false);
  Frames(1);
  Swing();
  ASSERT_TRUE(Arm().cargo);
  EXPECT_EQ(Arm().cargo.Get(), nearestFree);
  EXPECT_NE(Arm().cargo.Get(), nearestHeld);
  EXPECT_EQ(Crates(), 3u) << "no new crate while three exist";
}

TEST_F(Crane, AChangeOfSetRemovesTheCratesButKeepsTheCountAndTheCraneThenFindsNothing) {
  LoadCrane();
  for (int i = 0; i < 6; ++i) Swing();  // three aboard
  Swing();
  Swing();  // one on the hook, unloading
  ASSERT_TRUE(Arm().cargo);
  CarController::OnChangedCars.Raise();
  Frames(1);
  EXPECT_EQ(Crates(), 0u);
  EXPECT_EQ(Arm().CrateCount, 3);
  EXPECT_FALSE(Arm().Load);
  const float score = TrainController::Score;
  for (int i = 0; i < 4; ++i) Swing();
  EXPECT_EQ(Crates(), 0u);
  EXPECT_EQ(Arm().CrateCount, 3);
  EXPECT_FLOAT_EQ(TrainController::Score, score);
}

TEST_F(Crane, TheCraneButtonShowsOnlyWithTheCraneSetStandingAndTakesTheSwitchButtonsPlace) {
  struct Case {
    int set;
    float speed;
    bool crane;
  };
  for (auto c :
       {Case{30, 0, true}, Case{30, 0.9f, true}, Case{30, 1.0f, false}, Case{30, -2, false}, Case{29, 0, false}}) {
    SetUp();
    Load([](lark::Scene& s) {
      BuildCraneLevel(s);
      s.CreateObject("Cars").AddComponent<CarController>().SetEnabled(false);
      s.CreateObject("CraneButton");
    });
    TrainController& train = Train();
    train.MyCarController = Find("Cars").FindComponent<CarController>();
    train.MyCarController->CarIndex = c.set;
    train.CurrentSpeed = c.speed;
    RailwayCrane& crane = Arm();
    crane.Engine = train;
    crane.CraneButton = Find("CraneButton");
    crane.ToggleTrackButton = Switch().ToggleTrackButton->gameObject();
    crane.ToggleTrackButtonBack = Switch().TrackBackButton->gameObject();
    crane.OnInterface();
    EXPECT_EQ(Find("CraneButton").ActiveFlag(), c.crane) << c.set << " at " << c.speed;
    EXPECT_EQ(Switch().ToggleTrackButton->gameObject().ActiveFlag(), !c.crane) << c.set << " at " << c.speed;
    EXPECT_EQ(Switch().TrackBackButton->gameObject().ActiveFlag(), !c.crane) << c.set << " at " << c.speed;
    TearDown();
  }
}

}  // namespace
}  // namespace larkspur::test
