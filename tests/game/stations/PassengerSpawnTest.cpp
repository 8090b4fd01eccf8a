// Platform spawn points: when a stop releases passengers and shows the open doors, how far
// apart the releases come, the one-time score bonus and the achievements a release earns.
#include <gtest/gtest.h>

#include "game/stations/StationsFixture.h"
#include "train/TenderController.h"

namespace larkspur::test {
namespace {

TEST_F(StationsTest, OnlyAStandingCoupledSetWithOpenDoorsGetsPassengers) {
  LoadStation();
  struct Case {
    const char* what;
    float speed;
    bool doors, frontCoupled, backCoupled, firstCar, doubleEngine, tender;
    bool released, openShown;
  };
  const Case cases[] = {
      {"standing, doors open", 0.0f, true, true, false, false, false, false, true, true},
      {"doors shut", 0.0f, false, true, false, false, false, false, false, false},
      {"set left behind", 0.0f, true, false, false, false, false, false, false, false},
      {"set pushed ahead", 0.0f, true, true, true, false, false, false, false, false},
      {"first car behind a second engine", 0.0f, true, true, false, true, true, false, false, false},
      {"first car behind a tender", 0.0f, true, true, false, true, false, true, false, false},
      {"first car behind the engine alone", 0.0f, true, true, false, true, false, false, true, true},
      {"other cars behind a second engine", 0.0f, true, true, false, false, true, false, true, true},
      {"moving off", 3.0f, true, true, false, false, false, false, false, false},
      {"reversing", -3.0f, true, true, false, false, false, false, false, false},
  };
  auto& tenderObj = lark::Runtime::Get().CreateObject("Tender");
  auto& tenders = train->gameObject().AddComponent<TenderController>();
  train->MyTenderController = tenders;
  for (const Case& c : cases) {
    PassengerSpawn& spawn = AddSpawnPoint();
    spawn.FirstCar = c.firstCar;
    auto& couple = *train->gameObject().FindComponent<CoupleController>();
    couple.IsFrontCoupled = c.frontCoupled;
    couple.IsBackCoupled = c.backCoupled;
    second->DoubleEngineEnabled = c.doubleEngine;
    tenders.CurrenTender = c.tender ? &tenderObj : nullptr;
    train->CurrentSpeed = c.speed;
    train->DoorOpen = c.doors;
    // The markers start the other way round from what the case should show.
    openMarker->SetEnabled(!c.openShown);
    shutMarker->SetEnabled(c.openShown);
    const int before = Released();
    spawn.Spawn = true;
    Frames(1);
    EXPECT_EQ(Released() - before, c.released ? 1 : 0) << c.what;
    EXPECT_EQ(spawn.PassengerSpawned, c.released ? 1 : 0) << c.what;
    // Moving trains leave the markers as they are.
    if (std::trunc(c.speed) == 0.0f) {
      EXPECT_EQ(openMarker->enabled(), c.openShown) << c.what;
      EXPECT_EQ(shutMarker->enabled(), !c.openShown) << c.what;
    }
    lark::Runtime::Get().DestroyAtOnce(spawn.gameObject());
  }
}

TEST_F(StationsTest, ReleasesComeAtLeastTheShortestWaitApartAndAtMostNineSeconds) {
  LoadStation();
  train->DoorOpen = true;
  for (int minWait : {2, 5, 9}) {
    PassengerSpawn& spawn = AddSpawnPoint();
    EXPECT_EQ(spawn.maxWait, 10);
    spawn.minWait = minWait;
    spawn.InitSpawn();
    std::vector<double> at;
    int seen = spawn.PassengerSpawned;
    const double dt = 1.0 / 30;
    for (int frame = 0; frame < 30 * 120; ++frame) {
      lark::Runtime::Get().Step(dt);
      if (spawn.PassengerSpawned != seen) {
        seen = spawn.PassengerSpawned;
        at.push_back(frame * dt);
      }
    }
    ASSERT_GE(at.size(), 10u) << minWait;
    for (std::size_t i = 1; i < at.size(); ++i) {
      const double gap = at[i] - at[i - 1];
      EXPECT_GE(gap, minWait - 1e-6) << "min " << minWait << " release " << i;
      EXPECT_LE(gap, 9.0 + 2 * dt) << "min " << minWait << " release " << i;
    }
    lark::Runtime::Get().DestroyAtOnce(spawn.gameObject());
  }
}

TEST_F(StationsTest, TheEleventhReleaseAddsToTheScoreOncePerLaunch) {
  LoadStation();
  PassengerSpawn& first = AddSpawnPoint();
  PassengerSpawn& second = AddSpawnPoint({50, 0, 8});
  TrainController::Score = 3;
  for (int i = 1; i <= 11; ++i) {
    first.SpawnPassenger();
    EXPECT_EQ(TrainController::Score, i <= 10 ? 3.0f : 4.0f) << i;
  }
  EXPECT_TRUE(TrainController::GotPassengerScore);
  // Another platform, and the same one counted afresh: no second bonus while the game runs.
  first.InitSpawn();
  for (int i = 1; i <= 12; ++i) {
    first.SpawnPassenger();
    second.SpawnPassenger();
  }
  EXPECT_EQ(TrainController::Score, 4.0f);
  EXPECT_EQ(first.PassengerSpawned, 12);
}

TEST_F(StationsTest, AReleaseEarnsBabyStepsAndTheLevelsPassengerFlag) {
  struct Case {
    const char* level;
    bool* flag;
  };
  for (const Case& c : {Case{"FarmLand", &AchievementStatus::PassengerFarmLand},
                        Case{"LasVegas", &AchievementStatus::PassengerVegas}, Case{"ShuntingYard", nullptr}}) {
    SetUp();
    LoadStation(c.level);
    PassengerSpawn& spawn = AddSpawnPoint();
    EXPECT_FALSE(AchievementStatus::isAchievementEarned("Baby Steps"));
    spawn.SpawnPassenger();
    EXPECT_TRUE(AchievementStatus::isAchievementEarned("Baby Steps")) << c.level;
    if (c.flag) {
      EXPECT_TRUE(*c.flag) << c.level;
    }
    EXPECT_FALSE(AchievementStatus::isAchievementEarned("Passenger Rodeo")) << c.level;
    TearDown();
  }
}

TEST_F(StationsTest, EveryPassengerFlagSetEarnsPassengerRodeo) {
  LoadStation("Metro");
  for (const char* scene : {"FarmLand", "MountainTrail", "AirportRun", "City", "Desert", "EnglishCountry",
                            "IndianScene", "LasVegas", "Subway"})
    *PassengerSpawn::PassengerFlag(scene) = true;
  EXPECT_FALSE(AchievementStatus::isPassengerRodeo());
  AddSpawnPoint().SpawnPassenger();
  EXPECT_TRUE(AchievementStatus::PassengerMetro);
  EXPECT_TRUE(AchievementStatus::isAchievementEarned("Passenger Rodeo"));
}

TEST_F(StationsTest, ASubwayStopCountsOnceAndMovingOnLetsTheNextStopCount) {
  LoadStation("Subway");
  PassengerSpawn& spawn = AddSpawnPoint();
  EXPECT_TRUE(spawn.Subway);
  spawn.SpawnPassenger();
  spawn.SpawnPassenger();
  EXPECT_EQ(AchievementStatus::SubwayStationCount, 1);
  EXPECT_TRUE(AchievementStatus::SubwayStationCounted);
  train->CurrentSpeed = 4.0f;  // moving on
  Frames(1);
  EXPECT_FALSE(AchievementStatus::SubwayStationCounted);
  train->CurrentSpeed = 0.0f;
  spawn.SpawnPassenger();
  EXPECT_EQ(AchievementStatus::SubwayStationCount, 2);
  // The tenth counted stop earns "Subway Surfer".
  AchievementStatus::SubwayStationCount = 9;
  AchievementStatus::SubwayStationCounted = false;
  EXPECT_FALSE(AchievementStatus::isAchievementEarned("Subway Surfer"));
  spawn.SpawnPassenger();
  EXPECT_TRUE(AchievementStatus::isAchievementEarned("Subway Surfer"));
}

TEST_F(StationsTest, PlacementFollowsTheDetailAndTheSubway) {
  struct Case {
    const char* level;
    const char* performance;
    float boardingAhead;
  };
  for (const Case& c :
       {Case{"FarmLand", "Medium", 2.5f}, Case{"FarmLand", "Very High", 3.0f}, Case{"FarmLand", "High", 3.0f},
        Case{"FarmLand", "Low", 2.5f}, Case{"Subway", "Very High", 1.5f}, Case{"Subway", "Very Low", 1.5f}}) {
    SetUp();
    lark::SettingsStore::SetString("PerformanceLevel", c.performance);
    LoadStation(c.level);
    PassengerSpawn& spawn = AddSpawnPoint({50, 0, 6});
    spawn.transform().SetEulerAngles({0, 30, 0});
    const bool detailed = PassengerSpawn::UsesDetailedFigures(c.performance);
    spawn.PassengersOnBoardingHighRes = {Marked(detailed ? "Boarding" : "Wrong")};
    spawn.PassengersOnBoardingLowRes = {Marked(detailed ? "Wrong" : "Boarding")};
    for (int i = 0; i < 40 && Count("Boarding") == 0; ++i) spawn.SpawnPassenger();
    ASSERT_EQ(Count("Wrong"), 0) << c.level << " " << c.performance;
    for (lark::GameObject* g : lark::Runtime::Get().activeScene().roots()) {
      if (g->name.rfind("Boarding", 0) != 0) continue;
      const glm::vec3 ahead = spawn.transform().position() + spawn.transform().forward() * c.boardingAhead;
      EXPECT_NEAR(glm::distance(g->transform.position(), ahead), 0.0f, 1e-4f) << c.level << " " << c.performance;
      // The detailed figures stand turned the other way round about every axis.
      const float yaw = detailed ? -30.0f : 30.0f;
      const glm::vec3 facing = glm::quat(glm::radians(glm::vec3(0, yaw, 0))) * glm::vec3(0, 0, -1);
      EXPECT_NEAR(glm::distance(g->transform.forward(), facing), 0.0f, 1e-4f) << c.level << " " << c.performance;
    }
    for (lark::GameObject* g : lark::Runtime::Get().activeScene().roots()) {
      if (g->name.rfind("Alighting", 0) != 0) continue;
      EXPECT_NEAR(glm::distance(g->transform.position(), spawn.transform().position()), 0.0f, 1e-4f);
    }
    TearDown();
  }
}

TEST_F(StationsTest, AnEmptyTemplateListReleasesNobodyAndTriesAgain) {
  LoadStation();
  PassengerSpawn& spawn = AddSpawnPoint();
  spawn.PassengersOnBoardingLowRes.clear();
  spawn.PassengersOffBoardingLowRes.clear();
  spawn.Spawn = true;
  lark::Log::ClearCaptured();
  spawn.SpawnPassenger();
  EXPECT_EQ(Released(), 0);
  EXPECT_TRUE(spawn.Spawn);
  EXPECT_EQ(spawn.PassengerSpawned, 0);
  EXPECT_FALSE(AchievementStatus::isAchievementEarned("Baby Steps"));
  const auto lines = lark::Log::TakeCaptured();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().text.rfind("Exception in PassengerSpawn SpawnPassenger() no ", 0), 0u) << lines.back().text;
}

TEST_F(StationsTest, EngineFortySevenShrinksTheSpawnPoint) {
  LoadStation();
  PassengerSpawn& spawn = AddSpawnPoint();
  train->SelectedEngine = 47;
  spawn.SpawnPassenger();
  EXPECT_EQ(spawn.transform().localScale(), glm::vec3(0.66f));
}

TEST_F(StationsTest, AMissingReferenceIsReportedAndNothingElseHappens) {
  LoadStation();
  PassengerSpawn& spawn = AddSpawnPoint();
  train->DoorOpen = true;
  spawn.Spawn = true;
  lark::Runtime::Get().DestroyAtOnce(second->gameObject());
  lark::Log::ClearCaptured();
  Frames(1);
  EXPECT_EQ(Released(), 0);
  bool reported = false;
  for (const auto& l : lark::Log::TakeCaptured()) reported |= l.text == "doubleEngineController is null";
  EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace larkspur::test
