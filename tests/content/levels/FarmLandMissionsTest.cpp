// FarmLand played with missions: switching missions on and off, choosing the requested
// mission, the conditions that hold a mission back, completion and its counting, and the
// mission file's faults.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "LevelFixture.h"
#include "core/Attributes.h"
#include "core/Log.h"
#include "core/Runtime.h"
#include "foundation/StoredKeys.h"
#include "levels/LevelMissions.h"
#include "missions/MissionController.h"
#include "missions/WaypointRoute.h"
#include "progress/AchievementStatus.h"
#include "store/SettingsStore.h"
#include "text/Localization.h"
#include "train/TrainController.h"

namespace larkspur::content {
namespace {

using lark::Runtime;
using lark::SettingsStore;

struct FarmLandMissions : LevelFixture {
  void SetUp() override {
    LevelFixture::SetUp();
    const lark::ClassInfo* info = lark::ClassRegistry::Get().Find("AchievementStatus");
    ASSERT_NE(info, nullptr);
    for (const lark::StaticFieldInfo& f : info->statics) f.set(lark::Value(0));
    AchievementStatus::AchievementList.clear();
  }
  // FarmLand with the given stored mission option and request (absent when negative).
  void Load(int option, int requested = -1) {
    if (option >= 0) SettingsStore::SetInt(keys::MissionOption, option);
    if (requested >= 0) SettingsStore::SetInt(keys::RequestedMissionID, requested);
    ASSERT_TRUE(Runtime::Get().LoadScene("FarmLand"));
    Frames(2);
  }
  static MissionController& Controller() {
    return *Runtime::Get().FindFirst<MissionController>(lark::Inactive::Include);
  }
  static TrainController& Train() { return *lark::FindTagged("Player")->FindComponent<TrainController>(); }
  static MissionMessage& Help() { return *Controller().MissionHelpMessage; }
  static std::string HelpText() { return Help().MessageText->text(); }
  static WaypointRoute& Route() { return *Controller().currentMission->gameObject().FindComponent<WaypointRoute>(); }
  // Past the start message, which hides itself after 5 s.
  static void PastStartMessage() { Frames(5 * 60 + 6); }
  static bool LogHas(const std::string& text) {
    const auto& lines = lark::Log::Captured();
    return std::any_of(lines.begin(), lines.end(), [&](const lark::LogLine& l) { return l.text == text; });
  }
};

TEST_F(FarmLandMissions, WithMissionsOffNoMissionShowsAndTheArrowIsHidden) {
  for (int option : {-1, 0, 2}) {
    SetUp();
    Load(option);
    MissionController& c = Controller();
    EXPECT_FALSE(c.MissionsEnabled()) << option;
    EXPECT_FALSE(Train().MissionsEnabled) << option;
    EXPECT_FALSE(c.WaypointArrow->ActiveFlag()) << option;
    ASSERT_EQ(c.Missions.size(), 4u);
    for (auto& m : c.Missions) EXPECT_FALSE(m->gameObject().ActiveFlag()) << option << " " << m->MissionName;
    EXPECT_FALSE(c.currentMission) << option;
    TearDown();
  }
}

TEST_F(FarmLandMissions, TheRequestedMissionStartsAndItsRequestIsForgotten) {
  Load(1, 3);
  MissionController& c = Controller();
  ASSERT_TRUE(c.currentMission);
  EXPECT_EQ(c.currentMission->MissionID, 3);
  EXPECT_FALSE(SettingsStore::HasKey(keys::RequestedMissionID));
  EXPECT_TRUE(LogHas("Found RequestedMissionID3 True"));
  EXPECT_TRUE(c.WaypointArrow->ActiveFlag());
  EXPECT_TRUE(Train().MissionsEnabled);
  // Only the chosen mission's object shows; the train stands at its start.
  for (auto& m : c.Missions) EXPECT_EQ(m->gameObject().ActiveFlag(), m->MissionID == 3);
  EXPECT_FLOAT_EQ(Train().SplineWalkerNew->absolutePosition(), 2672.0f);
  EXPECT_EQ(Train().CurrentSpeed, 0.0f);
  EXPECT_EQ(HelpText(), lark::Localize("Mission.Start") + c.currentMission->MissionName);
  EXPECT_TRUE(Help().ShowingDelayed);
}

TEST_F(FarmLandMissions, AnUnknownRequestFallsBackToOneOfTheLevelsMissions) {
  Load(1, 9);
  ASSERT_TRUE(Controller().currentMission);
  EXPECT_GE(Controller().currentMission->MissionID, 1);
  EXPECT_LE(Controller().currentMission->MissionID, 4);
  EXPECT_TRUE(LogHas("Found RequestedMissionID9 False"));
}

TEST_F(FarmLandMissions, APassengerMissionOnAFreightTrainKeepsAskingAndNeverCompletes) {
  Load(1, 1);
  ASSERT_FALSE(Train().IsPassengerTrain());
  PastStartMessage();
  Route().LastWaypointReached = true;
  Frames(120);
  EXPECT_EQ(HelpText(), lark::Localize("Mission.PassengerTrain"));
  EXPECT_TRUE(Help().Showing);
  EXPECT_EQ(Help().HelpIcon->Picture, Help().PassengerSprite);
  EXPECT_TRUE(Controller().currentMission);
  EXPECT_FALSE(SettingsStore::HasKey(keys::Mission(1)));
}

TEST_F(FarmLandMissions, BelowSpeedOneCountsAsStandingForTheStop) {
  struct Case {
    float speed;
    bool completes;
  };
  for (Case c : {Case{0.0f, true}, Case{0.9f, true}, Case{-0.9f, true}, Case{1.0f, false}, Case{-1.5f, false}}) {
    SetUp();
    Load(1, 2);
    PastStartMessage();
    Route().LastWaypointReached = true;
    Train().CurrentSpeed = c.speed;
    Frames(1);
    EXPECT_EQ(SettingsStore::HasKey(keys::Mission(2)), c.completes) << c.speed;
    if (!c.completes) {
      EXPECT_EQ(HelpText(), lark::Localize("Mission.Stop")) << c.speed;
    }
    TearDown();
  }
}

TEST_F(FarmLandMissions, CompletionOverAVisibleHelpBoxReplacesItsTextButDoesNotHideIt) {
  Load(1, 2);
  PastStartMessage();
  Help().SetMessageText(lark::Localize("Mission.Stop"));
  Help().ShowMessage(false);
  Controller().CompleteMission();
  EXPECT_EQ(HelpText(), lark::Localize("Mission.Complete") + "Grain train from Denver through the S-bend to Lincoln");
  EXPECT_EQ(Help().HelpIcon->Picture, Help().Checkmark);
  EXPECT_FALSE(Help().ShowingDelayed);
  Frames(6 * 60);
  EXPECT_TRUE(Help().BoxVisible());
}

TEST_F(FarmLandMissions, CompletingTwiceKeepsTheKeyAtOneAndCountsTwice) {
  Load(1, 2);
  MissionController& c = Controller();
  lark::Ref<MissionInfo> mission = c.currentMission;
  PastStartMessage();
  for (int round = 1; round <= 2; ++round) {
    c.currentMission = mission;
    Route().LastWaypointReached = true;
    Train().CurrentSpeed = 0.0f;
    Frames(1);
    EXPECT_FALSE(c.currentMission) << round;
    EXPECT_EQ(SettingsStore::GetInt(keys::Mission(2)), 1) << round;
    EXPECT_EQ(AchievementStatus::MissionCount, round);
    Frames(5 * 60 + 4 * 60 + 10);  // the completion message, then the pop-up it held back
  }
  EXPECT_TRUE(AchievementStatus::isAchievementEarned("Mission Rookie"));
  EXPECT_FALSE(AchievementStatus::isAchievementEarned("Mission Completionist"));
}

TEST_F(FarmLandMissions, TheCompletionMessageHoldsThePopupAndThePopupHoldsTheChecks) {
  Load(1, 2);
  PastStartMessage();
  Route().LastWaypointReached = true;
  Train().CurrentSpeed = 0.0f;
  Frames(1);
  AchievementMessage& popup = *Controller().MyAchievementMessage;
  EXPECT_TRUE(Help().ShowingDelayed);
  EXPECT_FALSE(popup.Showing);  // "Mission Rookie" waits
  EXPECT_TRUE(Controller().NextMissionMessage->ActiveFlag());
  EXPECT_FALSE(Controller().WaypointArrow->ActiveFlag());
  Frames(5 * 60 + 2);
  EXPECT_TRUE(popup.Showing);
  EXPECT_EQ(popup.AchievementTitle->text(), "Mission Rookie");
  // While it shows, a mission given back to the controller is not checked.
  MissionController& c = Controller();
  c.currentMission = c.Missions[0];
  Frames(60);
  EXPECT_TRUE(c.currentMission);
  EXPECT_NE(HelpText(), lark::Localize("Mission.PassengerTrain"));
}

TEST_F(FarmLandMissions, TheRouteAdvancesAndTheArrowTellsTheDistance) {
  Load(1, 3);
  WaypointRoute& route = Route();
  EXPECT_EQ(route.nextWP, 1);  // the start stands at Lincoln, the first waypoint
  EXPECT_TRUE(route.DistancePanel->ActiveFlag());
  EXPECT_FALSE(route.DistanceText->text().empty());
  EXPECT_EQ(WaypointRoute::DistanceLabel(437.0f, true), "440 m");
  EXPECT_EQ(WaypointRoute::DistanceLabel(1360.0f, true), "1.4 km");
  EXPECT_EQ(WaypointRoute::DistanceLabel(1609.0f, false), "1.0 mi");
  EXPECT_EQ(WaypointRoute::DistanceLabel(100.0f, false), "110 yd");
}

TEST_F(FarmLandMissions, AMissionFileFaultIsOneErrorLineAndTheRestIsKept) {
  struct Case {
    const char* text;
    int made;
    const char* error;  // part of the one error line
  };
  const Case cases[] = {
      {"{\"missions\": [", 0, "line 1"},
      {"{\"mission\": []}", 0, "needs a \"missions\" list"},
      {"{\"missions\": [{\"MissionName\": \"x\", \"route\": [{\"at\": 5}]}]}", 0, "whole-number \"MissionID\""},
      {"{\"missions\": [{\"MissionID\": 1, \"Colour\": 3, \"route\": [{\"at\": 5}]}]}", 0, "Colour"},
      {"{\"missions\": [{\"MissionID\": 1}]}", 0, "needs a \"route\""},
      {"{\"missions\": [{\"MissionID\": 1, \"route\": [{\"object\": \"World/Nowhere\"}]}]}", 0, "World/Nowhere"},
      {"{\"missions\": [{\"MissionID\": 1, \"route\": [{\"track\": \"NoSpline\", \"at\": 5}]}]}", 0, "NoSpline"},
      {"{\"missions\": [{\"MissionID\": 1, \"route\": [{}]}, {\"MissionID\": 2, \"route\": [{\"at\": 5}]}]}", 1,
       "needs \"object\" or \"at\""},
  };
  Load(-1);
  for (const Case& c : cases) {
    lark::Log::ClearCaptured();
    auto& root = Runtime::Get().activeScene().CreateObject("Test Missions");
    auto& controller = root.AddComponent<MissionController>();
    const int made = BuildMissionsFromText(Runtime::Get().activeScene(), c.text, "test.json", root, controller, {});
    EXPECT_EQ(made, c.made) << c.text;
    EXPECT_EQ(controller.Missions.size(), static_cast<std::size_t>(c.made)) << c.text;
    const auto& lines = lark::Log::Captured();
    const auto errors = std::count_if(lines.begin(), lines.end(),
                                      [](const lark::LogLine& l) { return l.level == lark::LogLevel::Error; });
    EXPECT_EQ(errors, 1) << c.text;
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const lark::LogLine& l) {
      return l.text.find(c.error) != std::string::npos && l.text.find("test.json") != std::string::npos;
    })) << c.text;
    Runtime::Get().DestroyAtOnce(root);
  }
}

}  // namespace
}  // namespace larkspur::content
