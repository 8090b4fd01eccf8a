#pragma once
// Models for the working line side: the crane's freight crate, signals, level-crossing
// barriers with their lamps, road vehicles and the masts and wires of an overhead line.
// Metres, Y up; each model's front is +Z unless its comment says otherwise.
#include <vector>

#include <glm/glm.hpp>

#include "core/GameObject.h"
#include "core/Template.h"
#include "render/Mesh.h"

namespace larkspur::content {

// The crate the freight crane lifts: 1.6 m, slung from its lifting eye at the origin (the
// crate hangs 0.95 m below it), tagged "trainCargo", with a box collider and a rigid body.
inline constexpr float kCrateSize = 1.6f;
inline constexpr float kCrateEyeDrop = 0.95f;  // lifting eye to the crate's top
lark::TemplateRef CrateTemplate();
lark::MeshPtr CrateMesh();
// A concrete loading pad with a stack of pallets at its edge, its top at the origin.
lark::MeshPtr FreightPadMesh(glm::vec2 size);

// A colour-light signal on its mast, lamps facing +Z, 5.2 m. `lamps` colours top first; each
// lamp is a child object ("Lamp 1", "Lamp 2", ...) holding its lit lens, returned in order.
std::vector<lark::GameObject*> AddSignal(lark::GameObject& parent, const std::string& name,
                                         const std::vector<glm::vec4>& lamps, bool flashingPair = false);

// Level-crossing parts, standing on the origin at the road's edge.
// The barrier post with its counterweight; the arm (a child "Arm" of the returned object,
// pivot at its foot) lies along +X across the road, `armLength` long.
struct BarrierParts {
  lark::GameObject* root = nullptr;
  lark::GameObject* arm = nullptr;  // turns about its own Z: 0 lowered, 80 raised
  lark::GameObject* lamp1 = nullptr;
  lark::GameObject* lamp2 = nullptr;  // the two flashing red lamps on the post
};
BarrierParts AddBarrier(lark::GameObject& parent, const std::string& name, float armLength);

// Road vehicles, front towards -Z (the way a follower faces), standing on the origin.
enum class RoadVehicle { Car, Pickup, Truck };
lark::MeshPtr RoadVehicleMesh(RoadVehicle kind, glm::vec4 paint);

// An overhead-line mast beside the track: the pole at the origin, the cantilever reaching
// `reach` metres along +X to hold the contact wire at `wireHeight`.
lark::MeshPtr CatenaryMastMesh(float reach, float wireHeight);
lark::MeshPtr CatenaryMesh(const std::vector<std::pair<glm::vec3, glm::vec3>>& spans);

}  // namespace larkspur::content
