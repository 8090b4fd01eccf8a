#include "render/MeshClusters.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>

namespace lark {

namespace {

struct Entry {
  std::weak_ptr<Mesh> source;
  std::uint64_t version = 0;  // the version after the sort
  int sorts = 0;              // a mesh that keeps changing is drawn whole
  bool whole = true;
  std::vector<MeshCluster> clusters;
};

std::unordered_map<std::uint64_t, Entry>& Entries() {
  static std::unordered_map<std::uint64_t, Entry> entries;
  return entries;
}

// Cuts one sub-mesh's index range into cells of `cell` units, rewriting it in cell order.
void CutSubMesh(Mesh& m, int s, float cell, std::vector<MeshCluster>& out) {
  SubMesh sm = m.GetSubMesh(s);
  using Key = std::tuple<int, int, int>;
  std::map<Key, std::vector<std::uint32_t>> cells;
  const std::size_t n = m.positions.size();
  for (std::uint32_t i = sm.indexStart; i + 2 < sm.indexStart + sm.indexCount; i += 3) {
    std::uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
    glm::vec3 centre =
        (a < n && b < n && c < n) ? (m.positions[a] + m.positions[b] + m.positions[c]) / 3.0f : glm::vec3(0.0f);
    Key k{static_cast<int>(std::floor(centre.x / cell)), static_cast<int>(std::floor(centre.y / cell)),
          static_cast<int>(std::floor(centre.z / cell))};
    auto& list = cells[k];
    list.insert(list.end(), {a, b, c});
  }
  std::uint32_t at = sm.indexStart;
  for (auto& [key, list] : cells) {
    MeshCluster cl;
    cl.submesh = s;
    cl.indexStart = at;
    cl.indexCount = static_cast<std::uint32_t>(list.size());
    for (std::uint32_t v : list) {
      m.indices[at++] = v;
      if (v < n) cl.bounds.Encapsulate(m.positions[v]);
    }
    out.push_back(cl);
  }
}

}  // namespace

const std::vector<MeshCluster>* MeshClusters::Of(const MeshPtr& mesh) {
  if (!mesh || mesh->triangleCount() < kMinTriangles || !mesh->boneWeights.empty()) return nullptr;
  Entry& e = Entries()[mesh->id()];
  if (e.version == mesh->version() && !e.source.expired()) return e.whole ? nullptr : &e.clusters;
  e.source = mesh;
  e.clusters.clear();
  e.whole = true;
  e.version = mesh->version();
  if (++e.sorts > 3) return nullptr;
  const Bounds& b = mesh->bounds();
  glm::vec3 size = b.max - b.min;
  float longest = std::max({size.x, size.y, size.z});
  std::string why;
  if (longest < kMinSize || !mesh->Validate(&why)) return nullptr;
  // About 16 cells along the longest side, none smaller than 40 units.
  float cell = std::max(40.0f, longest / 16.0f);
  for (int s = 0; s < mesh->subMeshCount(); ++s) CutSubMesh(*mesh, s, cell, e.clusters);
  mesh->MarkChanged();
  e.version = mesh->version();
  e.whole = false;
  return &e.clusters;
}

void MeshClusters::Purge() {
  std::erase_if(Entries(), [](auto& e) { return e.second.source.expired(); });
}

}  // namespace lark
