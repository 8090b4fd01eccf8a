#pragma once
// Large meshes that stretch across a level (the track, roads, fields, long fences) are cut
// into clusters by place, so the frame plan draws only the parts in view and near enough
// instead of the whole mesh. The first use sorts the mesh's triangles by place within each
// sub-mesh (the same triangles, in another order: what the mesh draws does not change) and
// notes each cluster's index range and bounds; the clusters are kept while the mesh lives.
#include <vector>

#include "render/Bounds.h"
#include "render/Mesh.h"

namespace lark {

struct MeshCluster {
  int submesh = 0;
  std::uint32_t indexStart = 0, indexCount = 0;
  Bounds bounds;  // in the mesh's own space
};

class MeshClusters {
 public:
  static constexpr std::size_t kMinTriangles = 2048;  // smaller meshes are drawn whole
  static constexpr float kMinSize = 120.0f;           // nor are meshes shorter than this
  // The clusters of `mesh`, or nullptr when it is drawn whole.
  static const std::vector<MeshCluster>* Of(const MeshPtr& mesh);
  // Forgets the clusters of meshes that are gone.
  static void Purge();
};

}  // namespace lark
