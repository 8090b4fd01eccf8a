#pragma once
// The viewer: a small world that shows what the renderer can do until the game's own
// scenes exist. Registered as the scene "Viewer".
#include <vector>

#include <glm/glm.hpp>

#include "core/Scene.h"

namespace larkspur::viewer {

constexpr float kTrackHeight = 10.0f;  // world Y of the rail tops

void BuildViewerScene(lark::Scene& scene);
// The centre line of the looping track, sampled about every 1.5 world units.
std::vector<glm::vec3> LoopPoints();

}  // namespace larkspur::viewer
