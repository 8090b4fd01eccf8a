#pragma once
// Runs a level's missions. With "MissionOption" 1 it picks the requested mission (or one at
// random), puts the train at its start, shows the start message, and every frame checks the
// mission: the running conditions, the route's last waypoint, the end conditions; on
// completion it writes "Mission"<id>, counts the mission towards the mission achievements
// and offers the next mission or a free ride.
//
// Start order: the option is read when the scene wakes (Awake, before any Start), and the
// mission itself starts in the first frame step, so a switch-off from any Start
// (SetMissionStatus(false), the performance manager's) wins whatever order the starts run in.
#include <cstdint>
#include <vector>

#include "core/Attributes.h"
#include "core/GameObject.h"
#include "missions/MissionInfo.h"
#include "missions/MissionMessage.h"
#include "progress/AchievementMessage.h"
#include "train/TrainController.h"

namespace larkspur {

class MissionController : public lark::Component {
  LARK_CLASS(MissionController)
 public:
  lark::Ref<lark::GameObject> WaypointArrow;  // shown only with missions on
  std::vector<lark::Ref<MissionInfo>> Missions;
  lark::Ref<TrainController> MyTrainController;
  lark::Ref<MissionInfo> currentMission;  // none after completion
  lark::Ref<MissionMessage> MissionHelpMessage;
  lark::Ref<lark::GameObject> NextMissionMessage;  // the next-mission / free-ride panel
  lark::Ref<AchievementMessage> MyAchievementMessage;
  bool missionsEnabled = false;
  lark::Ref<lark::GameObject> TicketLoading;  // may be absent

  bool MissionsEnabled() const { return missionsEnabled; }
  void SetMissionStatus(bool on);
  void InitiateMissions();
  bool CheckOnGoingRequirements();
  bool CheckMissionEndRequirements();
  void CompleteMission();
  void NextStepsFreeRide();
  void NextStepsNextMission();

  void Awake() override;
  void Update() override;

 private:
  bool PopupOrSelfHiding() const;
  void Say(const char* key, void (MissionMessage::*icon)(), bool setIcon = true);
  bool started_ = false;
};

}  // namespace larkspur
