#pragma once
// The achievements screen "Achievements" (build index 4): the main menu's station backdrop
// behind a card of six rows (medal, title, description, points) that pages through the
// catalogue, the points earned in the corner, previous and next under the card, back to the
// menu and a reset of all achievement progress.
#include "core/Scene.h"

namespace larkspur::content {

inline constexpr int kAchievementsBuildIndex = 4;
inline constexpr int kAchievementRows = 6;
inline constexpr const char* kAchievementsObject = "Achievements";

void BuildAchievementsScreen(lark::Scene& scene);

}  // namespace larkspur::content
