#include "missions/MissionController.h"

#include <chrono>
#include <cmath>
#include <random>
#include <string>

#include "consist/CoupleController.h"
#include "core/Log.h"
#include "core/Runtime.h"
#include "foundation/StoredKeys.h"
#include "missions/WaypointRoute.h"
#include "progress/AchievementStatus.h"
#include "store/SettingsStore.h"
#include "text/Localization.h"

namespace larkspur {

using lark::SettingsStore;

void MissionController::Awake() {
  lark::Guarded("Exception in MissionController Awake: ", [&] {
    if (NextMissionMessage) NextMissionMessage->SetActiveFlag(false);
    SetMissionStatus(SettingsStore::HasKey(keys::MissionOption) && SettingsStore::GetInt(keys::MissionOption) == 1);
  });
}

void MissionController::SetMissionStatus(bool on) {
  lark::Guarded("Exception in SetMissionStatus: ", [&] {
    if (WaypointArrow) WaypointArrow->SetActiveFlag(on);
    if (MyTrainController) MyTrainController->MissionsEnabled = on;
    for (auto& m : Missions)
      if (m) m->gameObject().SetActiveFlag(on);
    missionsEnabled = on;
  });
}

void MissionController::InitiateMissions() {
  lark::Guarded("Exception in InitiateMissions: ", [&] {
    if (Missions.empty()) {
      lark::Log::Error("Missing Missions");
      return;
    }
    for (auto& m : Missions)
      if (m) m->gameObject().SetActiveFlag(false);
    currentMission = nullptr;
    bool found = false;
    if (SettingsStore::HasKey(keys::RequestedMissionID)) {
      const std::int32_t requested = SettingsStore::GetInt(keys::RequestedMissionID);
      for (auto& m : Missions) {
        if (m && m->MissionID == requested) {
          currentMission = m;
          found = true;
          SettingsStore::DeleteKey(keys::RequestedMissionID);
        }
      }
      lark::Log::Info("Found RequestedMissionID" + std::to_string(requested) + " " + (found ? "True" : "False"));
    }
    if (!found) {
      std::mt19937 random(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
      std::uniform_int_distribution<std::size_t> pick(0, Missions.size() - 1);
      currentMission = Missions[pick(random)];
    }
    if (!currentMission) return;  // an empty entry drawn: no mission this time
    MissionInfo& mission = *currentMission;
    mission.gameObject().SetActiveFlag(true);
    mission.ApplyStartSettings();
    if (auto* route = mission.gameObject().FindComponent<WaypointRoute>()) route->Restart();
    TrainController& train = *MyTrainController;
    train.SetStartPosition(mission.MissionStart);
    if (mission.StartStopped) train.StartStopped();
    MissionMessage& help = *MissionHelpMessage;
    help.SetMessageText(lark::Localize("Mission.Start") + mission.MissionName);
    help.ShowMessage(true);
    help.SetHelpMissionStart();
    if (auto gui = train.MyGUIController) lark::CallOperation(*gui, "ShowInterface");
  });
}

bool MissionController::PopupOrSelfHiding() const {
  return (MyAchievementMessage && MyAchievementMessage->Showing) ||
         (MissionHelpMessage && MissionHelpMessage->ShowingDelayed);
}

void MissionController::Say(const char* key, void (MissionMessage::*icon)(), bool setIcon) {
  MissionMessage& help = *MissionHelpMessage;
  help.SetMessageText(lark::Localize(key));
  help.ShowMessage(false);
  if (setIcon && icon) (help.*icon)();
  if (auto gui = MyTrainController->MyGUIController) lark::CallOperation(*gui, "ShowInterface");
}

bool MissionController::CheckOnGoingRequirements() {
  if (PopupOrSelfHiding()) return true;
  MissionInfo& mission = *currentMission;
  TrainController& train = *MyTrainController;
  const bool passenger = train.IsPassengerTrain();
  if (mission.RequirePassengerTrain && !passenger) {
    Say("Mission.PassengerTrain", &MissionMessage::SetHelpPassenger);
    return false;
  }
  if (mission.RequireFreighTrain && passenger) {
    Say("Mission.FreightTrain", &MissionMessage::SetHelpFreight);
    return false;
  }
  if (mission.StartPassengerPickup && !mission.StartPassengerPiclupComplete) {
    if (!train.DoorOpen) {
      Say("Mission.Pickup", &MissionMessage::SetHelpIconDoor);
      return false;
    }
    mission.StartPassengerPiclupComplete = true;
    MissionHelpMessage->HideMessageNow();
  }
  if (mission.StartDecouple) {
    auto* route = mission.gameObject().FindComponent<WaypointRoute>();
    auto* couple = train.gameObject().FindComponent<CoupleController>();
    const bool coupled = couple && (couple->IsFrontCoupled || couple->IsBackCoupled);
    if (route && route->nextWP == 1 && coupled) {
      Say("Mission.Decouple", &MissionMessage::SetHelpDecouple);
      return false;
    }
  }
  MissionHelpMessage->HideMessageNow();
  return true;
}

bool MissionController::CheckMissionEndRequirements() {
  if (PopupOrSelfHiding()) return true;
  MissionInfo& mission = *currentMission;
  TrainController& train = *MyTrainController;
  // Below 1 in either direction counts as standing.
  if (mission.EndStopTrain && static_cast<int>(train.CurrentSpeed) != 0) {
    Say("Mission.Stop", &MissionMessage::SetHelpIconStop);
    return false;
  }
  if (mission.EndPassengerPickup && !train.IsPassengerTrain()) {
    Say("Mission.PassengerTrain", nullptr, false);
    return false;
  }
  if (mission.EndPassengerPickup && !train.DoorOpen) {
    Say("Mission.DropPassengers", &MissionMessage::SetHelpIconDoor);
    return false;
  }
  return true;
}

void MissionController::CompleteMission() {
  MissionInfo& mission = *currentMission;
  if (auto* route = mission.gameObject().FindComponent<WaypointRoute>()) route->SetMissionComplete();
  MissionMessage& help = *MissionHelpMessage;
  help.SetMessageText(lark::Localize("Mission.Complete") + mission.MissionName);
  help.ShowMessage(true);
  help.SetHelpCheckmark();
  if (auto gui = MyTrainController->MyGUIController) lark::CallOperation(*gui, "ShowInterface");
  if (NextMissionMessage) NextMissionMessage->SetActiveFlag(true);
  const std::string key = keys::Mission(mission.MissionID);
  SettingsStore::SetInt(key, SettingsStore::HasKey(key) ? SettingsStore::GetInt(key) : 1);
  if (!AchievementStatus::Initiated) AchievementStatus::InitiateAchievements();
  ++AchievementStatus::MissionCount;
  if (AchievementStatus::MissionCount >= 10) {
    AchievementStatus::EarnAchievements("Mission Completionist");
    if (AchievementStatus::MissionCount >= 30) AchievementStatus::EarnAchievements("Mission Master");
  }
  if (AchievementStatus::MissionCount >= 1) AchievementStatus::EarnAchievements("Mission Rookie");
  lark::Log::Info("Mission complete: " + std::to_string(mission.MissionID));
  currentMission = nullptr;
}

void MissionController::Update() {
  lark::Guarded("Exception in MissionController Update: ", [&] {
    if (!started_) {
      started_ = true;
      if (missionsEnabled)
        InitiateMissions();
      else if (WaypointArrow)
        WaypointArrow->SetActiveFlag(false);
      return;
    }
    if (MyAchievementMessage && MyAchievementMessage->Showing) return;
    if (MissionHelpMessage && MissionHelpMessage->ShowingDelayed) return;
    if (!currentMission) return;
    if (!CheckOnGoingRequirements()) return;
    auto* route = currentMission->gameObject().FindComponent<WaypointRoute>();
    if (!route || !route->LastWaypointReached) return;
    if (!CheckMissionEndRequirements()) return;
    CompleteMission();
  });
}

void MissionController::NextStepsFreeRide() {
  if (NextMissionMessage) NextMissionMessage->SetActiveFlag(false);
}

void MissionController::NextStepsNextMission() {
  lark::Guarded("Exception in NextStepsNextMission: ", [&] {
    if (TicketLoading) TicketLoading->SetActiveFlag(true);
    SettingsStore::DeleteKey(keys::DayNightOption);
    SettingsStore::DeleteKey(keys::WeatherOption);
    lark::Runtime::Get().QueueSceneLoad(lark::Runtime::Get().activeScene().buildIndex());
  });
}

void MissionController::Describe(lark::ClassBuilder<MissionController>& c) {
  c.Field("WaypointArrow", &MissionController::WaypointArrow);
  c.Field("Missions", &MissionController::Missions);
  c.Field("MyTrainController", &MissionController::MyTrainController);
  c.Field("currentMission", &MissionController::currentMission);
  c.Field("MissionHelpMessage", &MissionController::MissionHelpMessage);
  c.Field("NextMissionMessage", &MissionController::NextMissionMessage);
  c.Field("MyAchievementMessage", &MissionController::MyAchievementMessage);
  c.Field("missionsEnabled", &MissionController::missionsEnabled);
  c.Field("TicketLoading", &MissionController::TicketLoading);
  c.Property("MissionsEnabled", &MissionController::MissionsEnabled, &MissionController::SetMissionStatus);
  c.Op("SetMissionStatus", &MissionController::SetMissionStatus);
  c.Op("InitiateMissions", &MissionController::InitiateMissions);
  c.Op("NextStepsFreeRide", &MissionController::NextStepsFreeRide);
  c.Op("NextStepsNextMission", &MissionController::NextStepsNextMission);
}

}  // namespace larkspur
