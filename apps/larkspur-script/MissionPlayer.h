#pragma once
// The scenario runner's mission player ("mission.play SECONDS"): plays the level's current
// mission the way a player would, reading only what the player sees: the help box (its text
// and icon), the route's arrow and distance, the train's speed. It sets the speed lever to
// cruise, slows on the way into the last waypoint and stops there, changes the car set when
// the mission asks for another kind of train, opens the doors when asked (and closes them
// again before moving off), and unlocks the coupler and pulls away when asked to uncouple.
// It prints each new help text and each thing it does, one a line, and at the end whether
// the mission was completed within SECONDS of game time.
#include <functional>
#include <ostream>

namespace larkspur::script {

// `frame` runs one frame of the game.
void PlayMission(std::ostream& out, double seconds, const std::function<void()>& frame);

}  // namespace larkspur::script
