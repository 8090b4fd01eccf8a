#pragma once
// The level "ShuntingYard": a freight yard of six sidings off a ladder track, inside a main
// loop, with yard cars to collect and push, buffer stops, lamps and a yard office. The plan
// is ShuntingYardLayout; this turns it into the scene.
#include "core/Scene.h"
#include "foundation/SceneCatalogue.h"

namespace larkspur::content {

inline constexpr const char* kShuntingYardScene = scenes::ShuntingYard;
inline constexpr int kShuntingYardBuildIndex = scenes::kShuntingYardBuildIndex;

void BuildShuntingYard(lark::Scene& scene);

}  // namespace larkspur::content
