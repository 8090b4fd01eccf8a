#pragma once
// The ordered waypoints of a mission, on the mission's object beside its MissionInfo. While
// the object is shown it watches the train: within ReachRadius of the waypoint it heads for
// (nextWP), it moves on to the next; past the last, LastWaypointReached. It also aims the
// level's waypoint arrow, which floats above the engine and turns towards that waypoint, and
// writes the straight-line distance to it into the distance label.
#include <cstdint>
#include <vector>

#include "core/Attributes.h"
#include "core/GameObject.h"
#include "ui/Text.h"

namespace larkspur {

class WaypointRoute : public lark::Component {
  LARK_CLASS(WaypointRoute)
 public:
  std::vector<lark::Ref<lark::GameObject>> Waypoints;  // in the order the train passes them
  std::int32_t nextWP = 0;                             // the waypoint the train heads for, from 0
  bool LastWaypointReached = false;
  float ReachRadius = 30.0f;                  // world units
  lark::Ref<lark::GameObject> Train;          // what has to reach them; absent: the object tagged "Player"
  lark::Ref<lark::GameObject> Arrow;          // the level's waypoint arrow (3D, above the engine)
  float ArrowHeight = 9.0f;                   // world units above the engine
  lark::Ref<lark::GameObject> DistancePanel;  // shown while the route runs
  lark::Ref<lark::ui::Text> DistanceText;

  // Back to the first waypoint (the mission starts).
  void Restart();
  // Ends the route: no more waypoints, the arrow and the distance hidden.
  void SetMissionComplete();
  bool IsComplete() const { return complete_; }
  // The distance text for a straight-line distance in world units (metres).
  static std::string DistanceLabel(float metres, bool metric);

  void Update() override;
  void OnDisable() override;

 private:
  bool complete_ = false;
};

}  // namespace larkspur
