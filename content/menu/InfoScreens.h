#pragma once
// The information screen ("MoreInfo": the maker's notice, the version, the project's page)
// and the more-games screen ("MoreGames": the credits and the project's page; opening it
// earns "#1 Fan").
#include "core/Scene.h"

namespace larkspur::content {

inline constexpr int kMoreInfoBuildIndex = 7;
inline constexpr int kMoreGamesBuildIndex = 8;

void BuildMoreInfo(lark::Scene& scene);
void BuildMoreGames(lark::Scene& scene);

}  // namespace larkspur::content
