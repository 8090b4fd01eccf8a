// Line-side objects: signals behind the train, flashing signals, level crossings and the road
// vehicles that wait at them, overhead wires for engines with a pantograph, the track width.
#include "TrackFixture.h"
#include "anim/Animation.h"
#include "anim/ProceduralClips.h"
#include "render/Light.h"
#include "render/TrackExtrusion.h"
#include "track/OverheadWires.h"
#include "track/RailCrossing.h"
#include "track/Signals.h"
#include "track/TrackManager.h"

namespace larkspur::test {
namespace {

using Lineside = TrackTest;

bool Shown(const char* path) { return TrackTest::Find(path).ActiveFlag(); }

// The engine runs along MainSpline at 10 m/s from x 480; a signal stands 5 m beside the line
// at x 500, so the engine first comes within 10 m of it after about 1.1 s.
TEST_F(Lineside, APassedSignalShowsRedAtOnceAndGreenTwentySecondsLaterWhateverItsEditorWait) {
  for (int editorWait : {5, 40}) {
    for (bool several : {false, true}) {
      SetUp();
      Load([editorWait, several](lark::Scene& s) {
        BuildSwitchLevel(s);
        auto& sig = s.CreateObject("Signal");
        sig.transform.SetPosition({500, 0, 5});
        auto& red = s.CreateObject("Red", &sig);
        auto& green = s.CreateObject("Green", &sig);
        auto& amber = s.CreateObject("Amber", &sig);
        amber.SetActiveFlag(false);
        if (several) {
          auto& sw = sig.AddComponent<SignalSwitcherNew>();
          sw.Signals = {green, amber, red};
          sw.RedLight = red;
          sw.GreenLight = green;
          sw.waitTime = editorWait;
          red.SetActiveFlag(false);
        } else {
          auto& sw = sig.AddComponent<SignalSwitcher>();
          sw.SignalRed = red;
          sw.SignalGreen = green;
          sw.waitTime = editorWait;
        }
      });
      const std::string what = (several ? "several lamps, wait " : "two lamps, wait ") + std::to_string(editorWait);
      EXPECT_TRUE(Shown("Signal/Green")) << what;
      EXPECT_FALSE(Shown("Signal/Red")) << what;
      Engine().SetAbsolutePosition(AtX(480));
      Engine().SetSpeed(10);
      Seconds(1.25f);  // within 10 m since about 1.13 s
      EXPECT_TRUE(Shown("Signal/Red")) << what;
      EXPECT_FALSE(Shown("Signal/Green")) << what;
      Seconds(19.5f);
      EXPECT_TRUE(Shown("Signal/Red")) << what << ": still red";
      Seconds(1.0f);
      EXPECT_TRUE(Shown("Signal/Green")) << what << ": green again";
      EXPECT_FALSE(Shown("Signal/Red")) << what;
      EXPECT_FALSE(Shown("Signal/Amber")) << what;
      TearDown();
    }
  }
}

TEST_F(Lineside, AFlashingSignalLightsItsTwoLampsInTurnOneASecond) {
  Load([](lark::Scene& s) {
    BuildSwitchLevel(s);
    auto& sig = s.CreateObject("Flasher");
    auto& sw = sig.AddComponent<SignalSwitcherS12>();
    sw.Signals = {s.CreateObject("Left", &sig), s.CreateObject("Right", &sig)};
  });
  bool wasLeft = Shown("Flasher/Left");
  for (int second = 0; second < 5; ++second) {
    for (int f = 0; f < 60; ++f) {
      Frames(1);
      ASSERT_NE(Shown("Flasher/Left"), Shown("Flasher/Right")) << "exactly one lamp, second " << second;
    }
    EXPECT_NE(Shown("Flasher/Left"), wasLeft) << "second " << second;
    wasLeft = Shown("Flasher/Left");
  }
}

// A crossing at x 500 on the main line with its two lamps, and the train's rear marker.
void BuildCrossingLevel(lark::Scene& s) {
  BuildSwitchLevel(s);
  auto& post = s.CreateObject("Crossing");
  post.transform.SetPosition({500, 0, 0});
  auto& crossing = post.AddComponent<RailCrossing>();
  crossing.RailLight1 = s.CreateObject("Lamp1", &post).AddComponent<lark::Light>();
  crossing.RailLight2 = s.CreateObject("Lamp2", &post).AddComponent<lark::Light>();
  crossing.TrainRear = s.CreateObject("Rear");
  auto& arm = s.CreateObject("Arm", &post);
  arm.transform.SetLocalEulerAngles({0, 0, 80});
  auto& anim = post.AddComponent<lark::Animation>();
  anim.playAutomatically = false;
  anim.AddClip(lark::anim::RailCrossingDown("Arm", {0, 0, 1}, 80, 0, 3));
  anim.AddClip(lark::anim::RailCrossingUp("Arm", {0, 0, 1}, 80, 0, 3));
  crossing.Arm = post;
}

TEST_F(Lineside, ACrossingStaysClosedUntilBothTheEngineAndTheRearAreFurtherThanItsDistance) {
  struct Case {
    float engineX, rearX;
    bool down;
  };
  // The barrier comes down when either end is within 50 m, and goes up once both are beyond.
  const Case path[] = {{300, 200, false}, {455, 355, true},    {520, 420, true},  {600, 500, true},
                       {640, 540, true},  {649, 549.5f, true}, {651, 551, false}, {690, 600, false}};
  Load(BuildCrossingLevel);
  auto& crossing = *Find("Crossing").FindComponent<RailCrossing>();
  for (const Case& c : path) {
    Engine().SetAbsolutePosition(AtX(c.engineX));
    Find("Rear").transform.SetPosition({c.rearX, 0, 0});
    Frames(2);
    EXPECT_EQ(crossing.State, c.down) << "engine at " << c.engineX << ", rear at " << c.rearX;
  }
}

TEST_F(Lineside, WhileTheBarrierIsDownExactlyOneLampIsLitAlternatingEverySecond) {
  Load(BuildCrossingLevel);
  auto& crossing = *Find("Crossing").FindComponent<RailCrossing>();
  Find("Rear").transform.SetPosition({0, 0, 500});
  Frames(1);
  EXPECT_FALSE(crossing.RailLight1->enabled());
  EXPECT_FALSE(crossing.RailLight2->enabled()) << "barrier up: both dark";
  Engine().SetAbsolutePosition(AtX(480));
  Frames(1);
  ASSERT_TRUE(crossing.State);
  Seconds(1.1f);
  bool first = crossing.RailLight1->enabled();
  for (int second = 0; second < 4; ++second) {
    EXPECT_NE(crossing.RailLight1->enabled(), crossing.RailLight2->enabled()) << second;
    Seconds(1.0f);
    EXPECT_NE(crossing.RailLight1->enabled(), first) << "alternates, second " << second;
    first = crossing.RailLight1->enabled();
  }
  Engine().SetAbsolutePosition(AtX(690));
  Frames(2);
  EXPECT_FALSE(crossing.State);
  EXPECT_FALSE(crossing.RailLight1->enabled());
  EXPECT_FALSE(crossing.RailLight2->enabled());
}

TEST_F(Lineside, ARoadVehicleWaitsWithinThirtyMetresOfAClosedCrossingAndGoesOnWhenItOpens) {
  struct Case {
    float vehicleZ;  // beside the crossing at x 500
    bool closed;
    float speed;
  };
  for (auto c : {Case{25, true, 0}, Case{35, true, 12}, Case{25, false, 12}, Case{-10, true, 0}}) {
    SetUp();
    Load([c](lark::Scene& s) {
      BuildCrossingLevel(s);
      auto& road = s.CreateObject("Road").AddComponent<lark::TrackSpline>();
      road.AddPoint({500, 0, c.vehicleZ});
      road.AddPoint({500, 0, c.vehicleZ - 0.001f - 2000});
      auto& car = s.CreateObject("Car");
      auto& f = car.AddComponent<lark::SplineFollower>();
      f.SetSpline(&road);
      f.SetSpeed(12);
      car.AddComponent<CarRailCrossingController>();
    });
    auto& crossing = *Find("Crossing").FindComponent<RailCrossing>();
    Find("Car").FindComponent<CarRailCrossingController>()->allCrossings = {crossing};
    crossing.SetEnabled(false);
    crossing.State = c.closed;
    Find("Car").FindComponent<lark::SplineFollower>()->SetEnabled(false);  // keep it where it is
    Frames(1);
    EXPECT_FLOAT_EQ(Find("Car").FindComponent<lark::SplineFollower>()->speed(), c.speed)
        << c.vehicleZ << (c.closed ? " closed" : " open");
    TearDown();
  }
}

TEST_F(Lineside, OverheadWiresShowForEnginesWithAPantographNearTheTrainOrAllAlongAnElectricLine) {
  struct Case {
    const char* performance;
    bool pantograph, electricLine;
    bool shown[3];  // stretches 50, 150 and 250 m from the engine
  };
  for (auto c : {Case{"", false, false, {false, false, false}}, Case{"", false, true, {false, false, false}},
                 Case{"", true, false, {true, false, false}}, Case{"Very High", true, false, {true, true, false}},
                 Case{"Low", true, false, {true, false, false}}, Case{"Medium", true, true, {true, true, true}}}) {
    SetUp();
    lark::SettingsStore::SetString("PerformanceLevel", c.performance);
    Load([c](lark::Scene& s) {
      BuildSwitchLevel(s);
      auto& line = s.CreateObject("Wires");
      auto& w = line.AddComponent<ElectricalWireController>();
      w.IsElectricLines = c.electricLine;
      for (float d : {50.0f, 150.0f, 250.0f})
        s.CreateObject("Stretch " + std::to_string(static_cast<int>(d)), &line)
            .transform.SetPosition({kOut + d, 0, -60});
    });
    Find("Wires").FindComponent<ElectricalWireController>()->Train = Train();
    Train().CurrentEngineInfo()->HasPantograph = c.pantograph;
    Engine().SetAbsolutePosition(AtX(kOut));
    Frames(2);
    const char* names[] = {"Wires/Stretch 50", "Wires/Stretch 150", "Wires/Stretch 250"};
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(Shown(names[i]), c.shown[i]) << names[i] << ", \"" << c.performance << "\", pantograph " << c.pantograph
                                             << ", electric line " << c.electricLine;
    TearDown();
  }
}

TEST_F(Lineside, TheWireIsKeptAtTheEnginesWireHeightAndTheTrackAtItsWidth) {
  Load([](lark::Scene& s) {
    BuildSwitchLevel(s);
    auto& wire = s.CreateObject("Wire");
    wire.transform.SetPosition({10, 3, 20});
    wire.AddComponent<ElectricalWirePositioner>().CurrentLevelOffset = 0.9f;
    auto& track = s.CreateObject("Track");
    track.AddComponent<lark::TrackExtrusion>();
    track.AddComponent<TrackManager>();
  });
  auto& positioner = *Find("Wire").FindComponent<ElectricalWirePositioner>();
  positioner.Train = Train();
  auto& manager = *Find("Track").FindComponent<TrackManager>();
  manager.Train = Train();
  manager.TrackExtrusion = Find("Track").FindComponent<lark::TrackExtrusion>();
  Spline("MainSpline").gameObject().transform.SetPosition({0, 2, 0});
  positioner.Start();  // reads the spline's height again
  EngineInfo& info = *Train().CurrentEngineInfo();
  info.ElectricWiresOffset = 0.3f;
  info.TrackWidth = 0.762f;
  Frames(1);
  EXPECT_NEAR(Find("Wire").transform.position().y, 2 + 0.3f + 0.9f, 1e-4);
  EXPECT_FLOAT_EQ(Find("Wire").transform.position().x, 10);
  EXPECT_NEAR(manager.TrackExtrusion->SidewaysScale, 0.762f / 1.435f, 1e-4);
}

}  // namespace
}  // namespace larkspur::test
