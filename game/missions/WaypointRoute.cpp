/*
 * Follows the train along an ordered list of waypoints and guides the player to the next one with
 * an arrow and a distance label. Each Update moves nextWP past the waypoints within reach, then
 * either sets LastWaypointReached or refreshes the guides for the one ahead. Restart begins the
 * route again, and SetMissionComplete ends it early.
 */
#include "missions/WaypointRoute.h"

#include <cmath>
#include <cstdio>

#include <glm/glm.hpp>

#include "core/Log.h"
#include "core/Runtime.h"
#include "foundation/SceneContract.h"
#include "foundation/StoredKeys.h"
#include "foundation/StoredValues.h"

namespace larkspur {

std::string WaypointRoute::DistanceLabel(float metres, bool metric) {
  char text[32];
  if (metric) {
    if (metres < 1000.0f)
      std::snprintf(text, sizeof text, "%d m", static_cast<int>(std::round(metres / 10.0f) * 10.0f));
    else
      std::snprintf(text, sizeof text, "%.1f km", metres / 1000.0f);
  } else {
    const float miles = metres / 1000.0f * 0.621371f;
    // Half a mile is about 805 m, so yards are used up to roughly 880.
    if (miles < 0.5f)
      std::snprintf(text, sizeof text, "%d yd", static_cast<int>(std::round(metres * 1.09361f / 10.0f) * 10.0f));
    else
      std::snprintf(text, sizeof text, "%.1f mi", miles);
  }
  return text;
}

void WaypointRoute::Update() {
  lark::Guarded("Exception in WaypointRoute Update: ", [&] {
    if (complete_ || LastWaypointReached) return;
    // Without an assigned train the lookup is repeated every frame until one is found.
    if (!Train) Train = lark::FindTagged(tags::Player);
    if (!Train) return;
    const glm::vec3 here = Train->transform.position();
    // Passing a waypoint may bring the next one within reach in the same frame (waypoints
    // set close together along a platform).
    while (nextWP >= 0 && nextWP < static_cast<std::int32_t>(Waypoints.size())) {
      const auto& wp = Waypoints[static_cast<std::size_t>(nextWP)];
      if (!wp) {
        ++nextWP;  // an empty entry is passed over
        continue;
      }
      // The distance includes height, and a train exactly at ReachRadius counts as having arrived.
      if (glm::distance(here, wp->transform.position()) > ReachRadius) break;
      ++nextWP;
    }
    // An empty list, or one with only empty entries left, also ends the route here. Past this
    // point nextWP refers to an existing waypoint, because the loop stopped at one.
    if (nextWP >= static_cast<std::int32_t>(Waypoints.size())) {
      LastWaypointReached = true;
      if (DistanceText) DistanceText->SetText(DistanceLabel(0.0f, IsNotFalse(keys::Metric)));
      return;
    }
    const glm::vec3 target = Waypoints[static_cast<std::size_t>(nextWP)]->transform.position();
    if (DistancePanel && !DistancePanel->ActiveFlag()) DistancePanel->SetActiveFlag(true);
    if (DistanceText) DistanceText->SetText(DistanceLabel(glm::distance(here, target), IsNotFalse(keys::Metric)));
    if (Arrow) {
      Arrow->transform.SetPosition(here + glm::vec3(0.0f, ArrowHeight, 0.0f));
      // With the train almost directly above or below the waypoint there is no ground direction,
      // so the arrow keeps its heading. A waypoint towards +x gives a yaw of -90 degrees.
      const glm::vec3 d = target - here;
      // The arrow's model points along -z; yaw turns it towards the waypoint on the ground plane.
      if (d.x * d.x + d.z * d.z > 1e-4f)
        Arrow->transform.SetEulerAngles({0.0f, glm::degrees(std::atan2(-d.x, -d.z)), 0.0f});
    }
  });
}

void WaypointRoute::Restart() {
  nextWP = 0;
  LastWaypointReached = false;
  complete_ = false;
}

// Setting complete_ stops Update, which would otherwise switch the distance panel on again.
void WaypointRoute::SetMissionComplete() {
  complete_ = true;
  LastWaypointReached = true;
  if (Arrow) Arrow->SetActiveFlag(false);
  if (DistancePanel) DistancePanel->SetActiveFlag(false);
}

// If the route is enabled again with a waypoint still ahead, Update brings the panel back.
void WaypointRoute::OnDisable() {
  if (DistancePanel) DistancePanel->SetActiveFlag(false);
}

void WaypointRoute::Describe(lark::ClassBuilder<WaypointRoute>& c) {
  c.Field("Waypoints", &WaypointRoute::Waypoints);
  c.Field("nextWP", &WaypointRoute::nextWP);
  c.Field("LastWaypointReached", &WaypointRoute::LastWaypointReached);
  c.Field("ReachRadius", &WaypointRoute::ReachRadius);
  c.Field("Train", &WaypointRoute::Train);
  c.Field("Arrow", &WaypointRoute::Arrow);
  c.Field("ArrowHeight", &WaypointRoute::ArrowHeight);
  c.Field("DistancePanel", &WaypointRoute::DistancePanel);
  c.Field("DistanceText", &WaypointRoute::DistanceText);
  c.Op("SetMissionComplete", &WaypointRoute::SetMissionComplete);
}

}  // namespace larkspur
