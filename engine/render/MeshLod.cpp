#include "render/MeshLod.h"

#include <meshoptimizer.h>

#include <algorithm>
#include <unordered_map>

namespace lark {

namespace {

struct Chain {
  std::weak_ptr<Mesh> source;
  std::uint64_t version = 0;
  int builds = 0;  // a mesh that keeps changing (rebuilt every frame) gets no levels
  std::vector<MeshLevel> levels;
};

std::unordered_map<std::uint64_t, Chain>& Chains() {
  static std::unordered_map<std::uint64_t, Chain> chains;
  return chains;
}

// Keeps only the vertices the indices use (the copy stays small).
MeshPtr Compact(const Mesh& src, std::vector<std::uint32_t> indices, const std::vector<SubMesh>& subs) {
  auto out = std::make_shared<Mesh>(src.name + " (simplified)");
  std::vector<std::uint32_t> remap(src.positions.size(), ~0u);
  for (std::uint32_t& i : indices) {
    if (remap[i] == ~0u) {
      remap[i] = static_cast<std::uint32_t>(out->positions.size());
      out->positions.push_back(src.positions[i]);
      if (i < src.normals.size()) out->normals.push_back(src.normals[i]);
      if (i < src.uvs.size()) out->uvs.push_back(src.uvs[i]);
      if (i < src.colors.size()) out->colors.push_back(src.colors[i]);
    }
    i = remap[i];
  }
  if (out->normals.size() != out->positions.size()) out->normals.clear();
  if (out->uvs.size() != out->positions.size()) out->uvs.clear();
  if (out->colors.size() != out->positions.size()) out->colors.clear();
  out->indices = std::move(indices);
  out->submeshes = subs;
  out->MarkChanged();
  return out;
}

}  // namespace

MeshPtr MeshLod::Simplify(const Mesh& mesh, float ratio, float& error) {
  const std::size_t vertices = mesh.positions.size();
  const float scale = meshopt_simplifyScale(&mesh.positions[0].x, vertices, sizeof(glm::vec3));
  std::vector<std::uint32_t> out;
  std::vector<SubMesh> subs;
  float worst = 0.0f;
  for (int s = 0; s < mesh.subMeshCount(); ++s) {
    SubMesh sm = mesh.GetSubMesh(s);
    SubMesh made{static_cast<std::uint32_t>(out.size()), 0};
    if (sm.indexCount >= 3) {
      const std::uint32_t* src = mesh.indices.data() + sm.indexStart;
      std::size_t target = std::max<std::size_t>(3, static_cast<std::size_t>(sm.indexCount * ratio) / 3 * 3);
      std::vector<std::uint32_t> dst(sm.indexCount);
      float err = 0.0f;
      std::size_t n = meshopt_simplify(dst.data(), src, sm.indexCount, &mesh.positions[0].x, vertices,
                                       sizeof(glm::vec3), target, 0.05f, meshopt_SimplifyLockBorder, &err);
      if (n > target * 2) {
        // Hard edges (split vertices) keep the careful pass from getting far: drop topology.
        n = meshopt_simplifySloppy(dst.data(), src, sm.indexCount, &mesh.positions[0].x, vertices, sizeof(glm::vec3),
                                   target, 0.05f, &err);
      }
      dst.resize(n);
      worst = std::max(worst, err);
      out.insert(out.end(), dst.begin(), dst.end());
      made.indexCount = static_cast<std::uint32_t>(n);
    }
    subs.push_back(made);
  }
  error = worst * scale;
  return Compact(mesh, std::move(out), subs);
}

const std::vector<MeshLevel>& MeshLod::LevelsOf(const MeshPtr& mesh) {
  static const std::vector<MeshLevel> none;
  if (!mesh || mesh->triangleCount() < kMinTriangles || !mesh->boneWeights.empty() || mesh->positions.empty()) {
    return none;
  }
  Chain& c = Chains()[mesh->id()];
  if (c.version == mesh->version() && !c.source.expired()) return c.levels;
  c.source = mesh;
  c.version = mesh->version();
  c.levels.clear();
  if (++c.builds > 2) return c.levels;
  std::string why;
  if (!mesh->Validate(&why)) return c.levels;
  std::size_t last = mesh->triangleCount();
  for (float ratio : {0.5f, 0.25f, 0.1f}) {
    MeshLevel level;
    level.mesh = Simplify(*mesh, ratio, level.error);
    std::size_t tris = level.mesh->triangleCount();
    // A level that saves little is not worth a draw of its own.
    if (tris == 0 || tris * 10 > last * 8) break;
    last = tris;
    c.levels.push_back(std::move(level));
  }
  return c.levels;
}

const MeshPtr& MeshLod::Pick(const MeshPtr& mesh, float pixelsPerUnit, float maxPixelError) {
  const auto& levels = LevelsOf(mesh);
  const MeshPtr* best = &mesh;
  for (const MeshLevel& l : levels) {
    if (l.error * pixelsPerUnit > maxPixelError) break;
    best = &l.mesh;
  }
  return *best;
}

void MeshLod::Purge() {
  std::erase_if(Chains(), [](auto& e) { return e.second.source.expired(); });
}

}  // namespace lark
