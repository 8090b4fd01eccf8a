// The level "ShuntingYard": its plan (tracks, stops, yard cars) and the scene built from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "LevelFixture.h"
#include "consist/FlexibleCarSpacer.h"
#include "consist/ShuntingController.h"
#include "consist/ShuntingSetController.h"
#include "core/Runtime.h"
#include "crash/CrashHandler.h"
#include "crash/StopperController.h"
#include "levels/ShuntingYardLayout.h"
#include "spline/SplineConnection.h"
#include "spline/TrackSpline.h"
#include "train/TrainController.h"

namespace larkspur::content {
namespace {

using lark::Runtime;
using shuntingyard::Arrangement;
using shuntingyard::kBufferStopReach;
using shuntingyard::kYardCarSlot;
using shuntingyard::Layout;
using shuntingyard::Line;
using shuntingyard::YardCarSpot;

// Checks the yard at two levels: the plan as bare geometry with no scene loaded, then the level
// after half a second of running. The plan test walks the ladder, the sidings and each arrangement
// of cars in the shared Layout. The scene tests load the level through one fixture and hold object
// counts, names and coupling states against that Layout or fixed expectations. A change to the
// plan therefore also changes what some scene tests expect.
TEST(ShuntingYardPlan, EverySidingLeavesTheLadderAndEndsInAStopTheCarsStandClearOf) {
  const Layout& L = Layout::Get();
  // The ladder has one point more than there are sidings: its first point lies on the main line,
  // and point n + 1 is where the siding at index n begins.
  ASSERT_EQ(L.ladder.points.size(), L.sidings.size() + 1);
  EXPECT_EQ(L.main.name, "MainSpline");
  EXPECT_TRUE(L.main.closed);
  EXPECT_LT(glm::distance(L.main.points.at(L.ladderOutPoint), L.ladder.points.front()), 1e-3f);
  for (std::size_t n = 0; n < L.sidings.size(); ++n) {
    EXPECT_LT(glm::distance(L.sidings[n].points.front(), L.ladder.points[n + 1]), 1e-3f) << L.sidings[n].name;
  }
  for (const Arrangement& a : L.arrangements) {
    // Cars are grouped by siding and sorted by distance because an arrangement may list them in
    // any order, while the gap check below needs neighbours side by side.
    std::map<int, std::vector<float>> bySiding;
    for (const YardCarSpot& car : a.cars) bySiding[car.siding].push_back(car.distance);
    for (auto& [siding, spots] : bySiding) {
      ASSERT_GE(siding, 1);
      ASSERT_LE(siding, static_cast<int>(L.sidings.size()));
      // Cars number their sidings from 1, so siding 1 is index 0; the two assertions above keep
      // this lookup in range.
      const float length = Layout::PolylineLength(L.sidings[siding - 1].points);
      std::sort(spots.begin(), spots.end());
      for (std::size_t i = 0; i < spots.size(); ++i) {
        // Clear of the stop point's reach (5) and of the track's start.
        EXPECT_LT(spots[i], length - kBufferStopReach - 5.0f - kYardCarSlot) << a.name << " siding " << siding;
        EXPECT_GT(spots[i], kYardCarSlot) << a.name;
        // Far enough apart that no two couple before the engine pushes them together.
        if (i > 0) {
          EXPECT_GT(spots[i] - spots[i - 1], kYardCarSlot + 1.0f) << a.name << " siding " << siding;
        }
      }
      // The engine's start on siding 1 is behind every car there.
      if (siding == 1) {
        EXPECT_GT(spots.front() - L.playerStart, 2 * kYardCarSlot) << a.name;
      }
    }
  }
}

struct ShuntingYardScene : LevelFixture {
  // The base SetUp goes first because it resets the runtime and opens the settings store, which
  // would otherwise happen after the load. If the load fails, the assertion leaves SetUp and
  // GoogleTest does not run the test body.
  void SetUp() override {
    LevelFixture::SetUp();
    ASSERT_TRUE(Runtime::Get().LoadScene("ShuntingYard"));
    Frames(30);
  }
};

TEST_F(ShuntingYardScene, OneArrangementShowsAndEverySidingHasItsStop) {
  const Layout& L = Layout::Get();
  auto* chooser = Runtime::Get().FindAll<ShuntingSetController>(lark::Inactive::Include).at(0);
  int shown = 0;
  for (auto& set : chooser->ShuntingSets) shown += set->ActiveFlag() ? 1 : 0;
  EXPECT_EQ(shown, 1);
  // The expected number comes from the arrangement the chooser picked, whichever it was, so cars
  // of the hidden arrangements must not turn up in the tag search.
  EXPECT_EQ(lark::FindAllTagged("ShuntingCar").size(), L.arrangements.at(chooser->randomIndex).cars.size());
  EXPECT_EQ(Runtime::Get().FindAll<StopperController>().size(), L.sidings.size());
  EXPECT_EQ(Runtime::Get().FindAll<lark::SplineConnection>().size(), L.sidings.size() + 1);
  for (const Line& siding : L.sidings) EXPECT_NE(Runtime::Get().Find("Tracks/" + siding.name), nullptr);
}

TEST_F(ShuntingYardScene, TheSwitcherStandsOnSidingOneWithTheEmptySetAndNeverDerails) {
  TrainController& train = *lark::FindTagged("Player")->FindComponent<TrainController>();
  EXPECT_EQ(train.SplineWalkerNew->spline()->gameObject().name, "Siding 1");
  ASSERT_TRUE(train.MyCarController->CurrentCars);
  EXPECT_EQ(train.MyCarController->CurrentCars->name, "28_EmptyCars(Clone)");
  auto& crash = *train.gameObject().FindComponent<CrashHandler>();
  EXPECT_LT(CrashHandler::AngleLimit("ShuntingYard"), 0.0f);
  // High speed together with a car turned 90 degrees is set up as a derailment; the negative angle
  // limit checked above goes with the crash staying away.
  train.SplineWalkerNew->SetSpeed(80.0f);
  crash.Car0 = lark::Runtime::Get().CreateObject("Turned");
  crash.Car0->transform.SetEulerAngles({0, 90, 0});
  Frames(2);
  EXPECT_FALSE(crash.Crashed);
  EXPECT_EQ(TrainController::Crashes, 0);
}

TEST_F(ShuntingYardScene, YardCarsStartUncoupledWhereThePlanPutsThem) {
  for (ShuntingController* car : Runtime::Get().FindAll<ShuntingController>()) {
    const FlexibleCarSpacer& spacer = *car->MyFlexibleCarSpacer;
    EXPECT_FALSE(spacer.FrontCoupledTo) << car->gameObject().name;
    EXPECT_FALSE(spacer.BackCoupledTo) << car->gameObject().name;
    EXPECT_FALSE(car->FrontCoupledToTrain || car->BackCoupledToTrain) << car->gameObject().name;
    // The fixture has already run thirty frames, so a car that rolled or was nudged during the
    // start would no longer match its recorded position.
    EXPECT_FLOAT_EQ(car->MyWalker->absolutePosition(), car->OriginalPosition);
    EXPECT_TRUE(spacer.isNewFlexibleCar);
  }
}

}  // namespace
}  // namespace larkspur::content
