#pragma once
// The "Leaderboards" screen: the chosen board's eleven rows (rank, name, score) with paging
// and the board drop-down on the left; the player's name with its rename button, the
// achievement totals (ShowScore) and the device's own totals (DeviceScoresPanel) on the right;
// the back button. The object "Leaderboards" carries LeaderboardController and
// LeaderboardReporter, which the buttons and the drop-down call.
#include "core/Scene.h"

namespace larkspur::content {

// Menu screens keep build indices 0..8, where the menu music plays.
inline constexpr int kLeaderboardsBuildIndex = 6;

void BuildLeaderboards(lark::Scene& scene);

}  // namespace larkspur::content
