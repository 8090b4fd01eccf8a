#pragma once
// Procedural models for the viewer scene: trees, a small station and a steam train,
// each baked into one vertex-coloured mesh so copies draw as instances.
#include "render/Material.h"
#include "render/Mesh.h"

namespace larkspur::viewer {

lark::MeshPtr PineTree();
lark::MeshPtr LeafTree();
lark::MeshPtr Locomotive();
lark::MeshPtr Coach();
lark::MeshPtr StationBuilding();
lark::MeshPtr StationWindows();
lark::MeshPtr LampPost();
// A lit material that shows the meshes' vertex colours.
lark::MaterialPtr PaintedMaterial(float specular = 0.08f);

}  // namespace larkspur::viewer
