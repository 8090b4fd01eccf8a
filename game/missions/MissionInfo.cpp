/*
 * Applies a mission's opening setup to two other components, at most once per object, and
 * registers the mission's settings by name.
 */
#include "missions/MissionInfo.h"

#include "core/Log.h"

namespace larkspur {

void MissionInfo::ApplyStartSettings() {
  // The flag is set before the work, so a call that fails part way is not repeated.
  if (startApplied_) return;
  startApplied_ = true;
  lark::Guarded("Exception in MissionInfo ApplyStartSettings: ", [&] {
    // ForceShuntingSet alone decides whether an arrangement is forced, so ShuntingSet 0 is passed
    // on like any other number. The operation is looked up by its text and must keep this
    // spelling.
    if (ForceShuntingSet && myShuntingSetController)
      lark::CallOperation(myShuntingSetController, "ChangeShutingSet", {lark::Value(ShuntingSet)});
    // A distance of 0 or less leaves the camera as it is; 12.5 would be written as 12.5. An
    // exception from the shunting call skips this step, since both share one guard.
    if (MainCameraOrbit && StartCameraDistance > 0.0f)
      lark::WriteField(*MainCameraOrbit, "distance", lark::Value(StartCameraDistance));
  });
}

void MissionInfo::Describe(lark::ClassBuilder<MissionInfo>& c) {
  c.Field("MissionID", &MissionInfo::MissionID);
  c.Field("MissionName", &MissionInfo::MissionName);
  c.Field("MissionStart", &MissionInfo::MissionStart);
  c.Field("StartStopped", &MissionInfo::StartStopped);
  c.Field("StartPassengerPickup", &MissionInfo::StartPassengerPickup);
  c.Field("StartDecouple", &MissionInfo::StartDecouple);
  c.Field("EndStopTrain", &MissionInfo::EndStopTrain);
  c.Field("EndPassengerPickup", &MissionInfo::EndPassengerPickup);
  c.Field("RequirePassengerTrain", &MissionInfo::RequirePassengerTrain);
  c.Field("RequireFreighTrain", &MissionInfo::RequireFreighTrain);
  c.Field("StopWaypointList", &MissionInfo::StopWaypointList);
  c.Field("ForceShuntingSet", &MissionInfo::ForceShuntingSet);
  c.Field("myShuntingSetController", &MissionInfo::myShuntingSetController);
  c.Field("ShuntingSet", &MissionInfo::ShuntingSet);
  c.Field("StartPassengerPiclupComplete", &MissionInfo::StartPassengerPiclupComplete);
  c.Field("MainCameraOrbit", &MissionInfo::MainCameraOrbit);
  c.Field("StartCameraDistance", &MissionInfo::StartCameraDistance);
}

}  // namespace larkspur
