#pragma once
// Levels of detail: simplified copies of a mesh (meshoptimizer), made on first use and kept
// while the mesh lives. The frame plan draws the coarsest copy whose simplification error
// stays under a pixel on screen, so far scenery costs a fraction of its triangles and
// looks the same. Small meshes (under kMinTriangles) have no simplified copies.
#include <vector>

#include "render/Mesh.h"

namespace lark {

struct MeshLevel {
  MeshPtr mesh;
  float error = 0.0f;  // largest deviation from the full mesh, in the mesh's own units
};

class MeshLod {
 public:
  static constexpr std::size_t kMinTriangles = 96;
  // The levels of `mesh`, finest first, not counting the mesh itself (empty: none).
  static const std::vector<MeshLevel>& LevelsOf(const MeshPtr& mesh);
  // The mesh to draw when one mesh unit covers `pixelsPerUnit` pixels on screen.
  static const MeshPtr& Pick(const MeshPtr& mesh, float pixelsPerUnit, float maxPixelError = 1.0f);
  // Makes the simplified copies now (level builders call it so the first frame does not).
  static void Prepare(const MeshPtr& mesh) { LevelsOf(mesh); }
  // Forgets the copies of meshes that are gone.
  static void Purge();
  // Simplifies one mesh to about `ratio` of its triangles, sub-mesh by sub-mesh, with the
  // sub-mesh borders kept; `error` gets the deviation reached (mesh units).
  static MeshPtr Simplify(const Mesh& mesh, float ratio, float& error);
};

}  // namespace lark
