#pragma once
// One mission of a level, on its scene object beside its WaypointRoute: the settings a level
// author gives it (number, name, start position, what it asks at the start, on the way and at
// the end). Only StartPassengerPiclupComplete changes while it runs. The first time the
// controller shows it as the level's mission it applies its start settings (a shunting
// arrangement, the orbit camera's distance).
#include <cstdint>
#include <string>
#include <vector>

#include "core/Attributes.h"
#include "core/GameObject.h"

namespace larkspur {

class MissionInfo : public lark::Component {
  LARK_CLASS(MissionInfo)
 public:
  std::int32_t MissionID = 0;  // 1..35
  std::string MissionName;     // shown after the start and completion texts
  float MissionStart = 0.0f;   // on the train's first spline, in its follower's position unit
  bool StartStopped = false;
  bool StartPassengerPickup = false;
  bool StartDecouple = false;
  bool EndStopTrain = false;
  bool EndPassengerPickup = false;
  bool RequirePassengerTrain = false;
  bool RequireFreighTrain = false;
  std::vector<lark::Ref<lark::GameObject>> StopWaypointList;  // not read by the mission flow
  bool ForceShuntingSet = false;
  lark::Ref<lark::Component> myShuntingSetController;  // ShuntingSetController; may be absent
  std::int32_t ShuntingSet = 0;
  bool StartPassengerPiclupComplete = false;   // run-time: the opening boarding is done
  lark::Ref<lark::Component> MainCameraOrbit;  // BetterMouseOrbit; may be absent
  float StartCameraDistance = 0.0f;            // world units; used when above 0

  // Once per mission object: the shunting arrangement and the orbit camera's distance.
  void ApplyStartSettings();

 private:
  bool startApplied_ = false;
};

}  // namespace larkspur
