// The track switch: the way a follower takes at a connection, the button that is greyed out
// while switching would split the train, the repair of cars on a wrong spline and the
// uncoupling on a given spline.
#include "TrackFixture.h"
#include "consist/CoupleController.h"
#include "consist/FlexibleCarSpacer.h"
#include "track/ConnectionGovernor.h"
#include "track/DisconnectOnConnection.h"

namespace larkspur::test {
namespace {

using Connections = TrackTest;
using lark::SplineDirection;

// Each row starts the engine 20 m short of a junction and lets it run 40 m, so it ends 20 m
// beyond. The switch setting decides the way only where the branch splits off in the direction of
// travel, "Out" going forward and "In" going backward. Where the two lines merge, the engine ends
// on the main line.
TEST_F(Connections, TheWayAtAConnectionFollowsTheSwitchTheDirectionAndTheSplinesEnds) {
  struct Case {
    const char* what;
    const char* spline;
    // A negative value counts back from the end of the branch; on the main line the value goes
    // through AtX instead.
    float from;  // along the spline; the engine runs 40 m
    SplineDirection way;
    bool straight;
    const char* ends;
  };
  for (auto c : {
           Case{"main forward, straight, where the branch begins", "MainSpline", kOut - 20, SplineDirection::Forward,
                true, "MainSpline"},
           Case{"main forward, curved, where the branch begins", "MainSpline", kOut - 20, SplineDirection::Forward,
                false, "BranchSpline"},
           Case{"main forward, curved, where the branch ends", "MainSpline", kIn - 20, SplineDirection::Forward, false,
                "MainSpline"},
           Case{"branch forward to its end, straight", "BranchSpline", -20, SplineDirection::Forward, true,
                "MainSpline"},
           Case{"branch forward to its end, curved", "BranchSpline", -20, SplineDirection::Forward, false,
                "MainSpline"},
           Case{"main backward, curved, where the branch ends", "MainSpline", kIn + 20, SplineDirection::Backward,
                false, "BranchSpline"},
           Case{"main backward, straight, where the branch ends", "MainSpline", kIn + 20, SplineDirection::Backward,
                true, "MainSpline"},
           Case{"main backward, curved, where the branch begins", "MainSpline", kOut + 20, SplineDirection::Backward,
                false, "MainSpline"},
           Case{"branch backward to its start, straight", "BranchSpline", 20, SplineDirection::Backward, true,
                "MainSpline"},
       }) {
    // Every row gets a freshly loaded level, so no switch setting or engine position carries over.
    // gtest also runs SetUp before the body and TearDown after it, so the fixture must bear both
    // being called twice in a row.
    SetUp();
    LoadSwitchLevel();
    lark::TrackSpline& spline = Spline(c.spline);
    lark::SplineFollower& engine = Engine();
    // The spline comes first because the position set below is a distance along this spline.
    engine.SetSpline(&spline);
    // Distances near "Out" and "In" on the main line are offsets from those points.
    float from = c.from < 0 ? spline.length() + c.from : c.from;
    // This replaces the value worked out above, so the wrap from the end holds for the branch
    // alone: -20 there becomes length - 20.
    if (spline.gameObject().name == "MainSpline") from = AtX(c.from);
    engine.SetAbsolutePosition(from);
    engine.Direction = c.way;
    engine.SetSpeed(20);
    // The field is set directly rather than through ToggleTrack(), so a row depends neither on the
    // setting the level loads with nor on whether switching is allowed.
    Switch().Straight = c.straight;
    Seconds(2);
    EXPECT_EQ(SplineOf(engine), c.ends) << c.what;
    // Whatever the way, the follower is still on track: on the branch near its start or end.
    if (SplineOf(engine) == "BranchSpline") {
      // An engine that took the branch should be about 20 m in from one of its ends, so the 30 m
      // limit leaves some 10 m of slack.
      float d = engine.absolutePosition();
      EXPECT_TRUE(d < 30.0f || d > Spline("BranchSpline").length() - 30.0f) << c.what << ": at " << d;
    }
    TearDown();
  }
}

// The two rows differ only in ReversedTrack. Both begin with the switch straight: the free row
// flips it to curved, while the greyed-out row must keep setting, sound and icons untouched.
TEST_F(Connections, TheButtonFlipsTheSettingWithItsSoundUnlessGreyedOutOnAReversedTrack) {
  struct Case {
    bool reversed;
    bool greyed, straightAfter, sounds;
    const char* icon;
  };
  for (auto c : {Case{false, false, false, true, "switch_curved"}, Case{true, true, true, false, "switch_straight"}}) {
    SetUp();
    LoadSwitchLevel();
    // Both icons start from a known picture, so a refused toggle shows as "switch_straight" still
    // being there.
    Switch().ToggleTrackButton->SetIcon("switch_straight");
    Switch().TrackBackButton->SetIcon("switch_straight");
    Train().ReversedTrack = c.reversed;
    // The switch needs a frame to take in ReversedTrack before its greyed-out state can be read.
    Frames(1);
    EXPECT_EQ(Switch().DisabledImage->gameObject().ActiveFlag(), c.greyed) << c.reversed;
    EXPECT_EQ(Switch().CanSwitch, !c.greyed);
    // The call goes straight to the controller and not through the button, so the refusal has to
    // come from ToggleTrack() itself.
    Switch().ToggleTrack();
    EXPECT_EQ(Switch().Straight, c.straightAfter) << c.reversed;
    EXPECT_EQ(Switch().ChangeTrackSoundSource->isPlaying(), c.sounds) << c.reversed;
    EXPECT_EQ(Switch().ToggleTrackButton->Icon, c.icon) << c.reversed;
    EXPECT_EQ(Switch().TrackBackButton->Icon, c.icon) << c.reversed;
    Frames(30);  // a reversed track stays greyed out
    EXPECT_EQ(Switch().DisabledImage->gameObject().ActiveFlag(), c.greyed) << c.reversed;
    TearDown();
  }
}

// Two separate reasons lock the switch, and both need the yard car to be moving: it is still short
// of a turnout the engine has passed, or its coupled neighbour is on another spline. The rows with
// speed 0 repeat each locked layout and expect it to be free.
TEST_F(Connections, SwitchingIsLockedWhileAMovingYardCarIsBehindAPassedConnectionOrSplitFromItsNeighbours) {
  struct Case {
    const char* what;
    float engineAt, carAt, carSpeed;
    const char* neighbourSpline;  // a car coupled behind this one; nullptr: none
    bool allowed;
  };
  for (auto c : {
           // The engine is 20 m past the turnout and the car 10 m short of it, so a switch thrown
           // now would send the car a different way from the engine.
           Case{"the engine has passed the turnout, the moving car has not", kOut + 20, kOut - 10, 5, nullptr, false},
           Case{"the same with the car standing", kOut + 20, kOut - 10, 0, nullptr, true},
           Case{"both have passed it", kOut + 20, kOut + 10, 5, nullptr, true},
           Case{"neither has reached it", kOut - 10, kOut - 40, 5, nullptr, true},
           Case{"a moving car coupled to a car on the branch", kOut + 20, kOut + 10, 5, "BranchSpline", false},
           Case{"a standing car coupled to a car on the branch", kOut + 20, kOut + 10, 0, "BranchSpline", true},
           Case{"a moving car coupled to a car on its own spline", kOut + 20, kOut + 10, 5, "MainSpline", true},
       }) {
    SetUp();
    LoadSwitchLevel();
    Engine().SetAbsolutePosition(AtX(c.engineAt));
    auto& rt = lark::Runtime::Get();
    auto& car = rt.CreateObject("Yard Car", &Find("Switch"));
    auto& walker = car.AddComponent<lark::SplineFollower>();
    walker.SetSpline(&Spline("MainSpline"));
    walker.SetAbsolutePosition(AtX(c.carAt));
    auto& spacer = car.AddComponent<FlexibleCarSpacer>();
    if (c.neighbourSpline) {
      auto& other = rt.CreateObject("Other Car", &Find("Switch"));
      auto& w = other.AddComponent<lark::SplineFollower>();
      w.SetSpline(&Spline(c.neighbourSpline));
      w.SetAbsolutePosition(10);
      w.SetEnabled(false);
      // Only this car's side of the coupling is set; the other car's spacer has no link back.
      spacer.BackCoupledTo = other.AddComponent<FlexibleCarSpacer>();
    }
    Frames(1);
    walker.SetSpeed(c.carSpeed);
    walker.SetEnabled(false);  // it stays where it is while its speed counts
    // This second frame is the one that counts, since the car had not yet been given its speed in
    // the first.
    Frames(1);
    EXPECT_EQ(Switch().CanSwitch, c.allowed) << c.what;
    EXPECT_EQ(Switch().DisabledImage->gameObject().ActiveFlag(), !c.allowed) << c.what;
    TearDown();
  }
}

// The correction has to happen within a single frame. The first two rows differ only in where the
// second car stands: 100 m before the turnout it is left alone, because it will still change over
// there in the normal way.
TEST_F(Connections, ACarLeftOnTheMainLineBehindACarOnTheBranchIsPutOnTheBranch) {
  struct Case {
    const char* what;
    float carAt;  // on MainSpline
    const char* aheadSpline;
    bool moved;
  };
  for (auto c : {Case{"far from any connection", 850, "BranchSpline", true},
                 Case{"before the turnout, where it changes by itself", kOut - 100, "BranchSpline", false},
                 Case{"behind a car on the main line", 850, "MainSpline", false}}) {
    SetUp();
    Load([](lark::Scene& s) {
      BuildSwitchLevel(s);
      auto& set = s.CreateObject("Cars");
      set.AddComponent<ConnectionGovernor>();
      for (const char* name : {"Car1", "Car2"}) {
        auto& car = s.CreateObject(name, &set);
        car.AddComponent<lark::SplineFollower>();
        car.AddComponent<FlexibleCarSpacer>();
      }
    });
    auto& first = *Find("Cars/Car1").FindComponent<lark::SplineFollower>();
    auto& second = *Find("Cars/Car2").FindComponent<lark::SplineFollower>();
    // The car ahead is parked with its follower switched off, so its spline stays fixed while the
    // governor compares the two.
    first.SetSpline(&Spline(c.aheadSpline));
    first.SetAbsolutePosition(50);
    first.SetEnabled(false);
    second.SetSpline(&Spline("MainSpline"));
    second.SetAbsolutePosition(c.carAt);
    // At speed 1 the car covers under 2 cm in the one frame, so it cannot reach a connection and
    // change spline by itself.
    second.SetSpeed(1);
    auto& follower = *Find("Cars/Car2").FindComponent<FlexibleCarSpacer>();
    follower.FrontCoupledTo = Find("Cars/Car1").FindComponent<FlexibleCarSpacer>();
    follower.trainInFront = true;  // the train's engine runs ahead, beyond the first car
    // Clearing the log here ensures that a message found below comes from the next frame and not
    // from loading or an earlier row.
    lark::Log::ClearCaptured();
    Frames(1);
    EXPECT_EQ(SplineOf(second), c.moved ? c.aheadSpline : "MainSpline") << c.what;
    // The log line shows that the governor made the move, which the spline's name alone would not
    // prove.
    EXPECT_EQ(Logged("Car2 Correcting, I am on the wrong spline"), c.moved) << c.what;
    TearDown();
  }
}

// The cars are again split between branch and main line, but the scene is loaded under the name
// "KidsScene", and the second car must stay where it is.
TEST_F(Connections, TheGovernorLeavesTheKidsLevelAlone) {
  Load(
      [](lark::Scene& s) {
        BuildSwitchLevel(s);
        auto& set = s.CreateObject("Cars");
        set.AddComponent<ConnectionGovernor>();
        for (const char* name : {"Car1", "Car2"}) {
          auto& car = s.CreateObject(name, &set);
          car.AddComponent<lark::SplineFollower>();
          car.AddComponent<FlexibleCarSpacer>();
        }
      },
      "KidsScene");
  auto& first = *Find("Cars/Car1").FindComponent<lark::SplineFollower>();
  auto& second = *Find("Cars/Car2").FindComponent<lark::SplineFollower>();
  first.SetSpline(&Spline("BranchSpline"));
  first.SetEnabled(false);
  second.SetSpline(&Spline("MainSpline"));
  second.SetAbsolutePosition(150);
  second.SetSpeed(1);
  Find("Cars/Car2").FindComponent<FlexibleCarSpacer>()->FrontCoupledTo =
      Find("Cars/Car1").FindComponent<FlexibleCarSpacer>();
  // One frame is enough for a correction in the test above, so two leave room for it to show up
  // here.
  Frames(2);
  EXPECT_EQ(SplineOf(second), "MainSpline");
}

// Both conditions must hold at once: the first row meets them, and each of the others breaks just
// one.
TEST_F(Connections, TheTrainUncouplesOnItsSplineOnlyWhileTheSwitchIsCurved) {
  struct Case {
    bool straight;
    const char* engineOn;
    bool unlocked;
  };
  for (auto c :
       {Case{false, "BranchSpline", true}, Case{true, "BranchSpline", false}, Case{false, "MainSpline", false}}) {
    SetUp();
    Load([](lark::Scene& s) {
      BuildSwitchLevel(s);
      auto& d = s.CreateObject("Uncoupler").AddComponent<DisconnectOnConnection>();
      lark::GameObject* train = nullptr;
      // The train is looked up by name among the roots of the scene being built. BuildSwitchLevel
      // must therefore run first and create a root called "Train", or the pointer used below stays
      // null.
      for (lark::GameObject* root : s.roots()) {
        if (root->name == "Train") train = root;
      }
      d.MyTrainController = train->FindComponent<TrainController>();
      d.MyCoupleController = train->AddComponent<CoupleController>();
      d.SplineToDecoupleOn = "BranchSpline";
    });
    auto& d = *Find("Uncoupler").FindComponent<DisconnectOnConnection>();
    // The switch is linked after loading, and before the first frame that the check relies on.
    d.MyConnectionController = Switch();
    Switch().Straight = c.straight;
    Engine().SetSpline(&Spline(c.engineOn));
    // The position is the same 100 in every row, so only the spline and the switch setting tell
    // the rows apart.
    Engine().SetAbsolutePosition(100);
    Frames(1);
    // CoupleLocked is the inverse of the row's flag: true means the train may not uncouple.
    EXPECT_EQ(d.MyCoupleController->CoupleLocked, !c.unlocked) << c.engineOn << " " << c.straight;
    TearDown();
  }
}

}  // namespace
}  // namespace larkspur::test
