#pragma once
// Small things beside the line and the roads: level-crossing signs, round hay bales, cattle.
// Each is a mesh standing on its origin, Y up, facing +Z; the scenery places many copies as
// instances.
#include <glm/glm.hpp>

#include "render/Mesh.h"

namespace larkspur::content {

// A crossbuck on its post with the pair of red warning lamps, facing +Z.
lark::MeshPtr CrossbuckMesh();
// A wooden telegraph pole, 9 m, its crossarm along Z carrying four insulators at
// `TelegraphInsulators()` (the wires run along X from pole to pole).
lark::MeshPtr TelegraphPoleMesh();
const glm::vec3* TelegraphInsulators();  // four points on the pole, in its own space
// A round bale lying on its side, axis along X.
lark::MeshPtr HayBaleMesh();
// A Hereford steer: red-brown with a white face, head towards +Z.
lark::MeshPtr CattleMesh();

}  // namespace larkspur::content
