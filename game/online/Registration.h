#pragma once
// Registers what game/online gives scenes and scripts by name: the leaderboard reporter, the
// leaderboards screen's controller and its two totals panels.
namespace larkspur {

void RegisterOnline();

}  // namespace larkspur
