#include "render/DecalProjector.h"

#include <algorithm>
#include <array>

#include "core/GameObject.h"
#include "core/Runtime.h"
#include "render/MeshRenderer.h"

namespace lark {

namespace {

struct DecalVertex {
  glm::vec3 p;  // projector space
  glm::vec3 n;
};

// Clips a convex polygon to the half space where axis `a` is at most `limit` (sign +1) or at
// least `-limit` (sign -1).
std::vector<DecalVertex> ClipToPlane(const std::vector<DecalVertex>& poly, int a, float sign, float limit) {
  std::vector<DecalVertex> out;
  const std::size_t n = poly.size();
  for (std::size_t i = 0; i < n; ++i) {
    const DecalVertex& cur = poly[i];
    const DecalVertex& next = poly[(i + 1) % n];
    const float dc = limit - sign * cur.p[a], dn = limit - sign * next.p[a];
    if (dc >= 0) out.push_back(cur);
    if ((dc >= 0) != (dn >= 0)) {
      const float t = dc / (dc - dn);
      out.push_back({glm::mix(cur.p, next.p, t), glm::normalize(glm::mix(cur.n, next.n, t))});
    }
  }
  return out;
}

bool Overlaps(const Bounds& a, const Bounds& b) {
  return !a.empty() && !b.empty() && a.min.x <= b.max.x && a.max.x >= b.min.x && a.min.y <= b.max.y &&
         a.max.y >= b.min.y && a.min.z <= b.max.z && a.max.z >= b.min.z;
}

}  // namespace

void DecalProjector::Start() { Rebuild(); }

void DecalProjector::SetMaterial(MaterialPtr m) {
  material = std::move(m);
  if (renderer_) renderer_->SetMaterial(material);
}

void DecalProjector::Rebuild() {
  // The projector's box in world space, for gathering.
  const glm::mat4& toWorld = transform().LocalToWorld();
  Bounds box;
  for (int i = 0; i < 8; ++i) {
    glm::vec3 corner((i & 1 ? 0.5f : -0.5f) * Size.x, (i & 2 ? 0.5f : -0.5f) * Size.y, (i & 4 ? 0.5f : -0.5f) * Size.z);
    box.Encapsulate(glm::vec3(toWorld * glm::vec4(corner, 1.0f)));
  }
  std::vector<MeshRenderer*> all =
      SearchRoot ? SearchRoot->FindAllInTree<MeshRenderer>() : Runtime::Get().FindAll<MeshRenderer>();
  receivers_.clear();
  for (MeshRenderer* r : all) {
    if (renderer_ && r == renderer_.Get()) continue;
    if (!r->mesh || !r->mesh->boneWeights.empty() || !Overlaps(r->bounds(), box)) continue;
    Ref<GameObject> g(r->gameObject());
    if (std::find(receivers_.begin(), receivers_.end(), g) == receivers_.end()) receivers_.push_back(g);
  }
  gatheredReceivers.Raise(receivers_);

  if (!mesh_) mesh_ = std::make_shared<Mesh>("Decal");
  mesh_->Clear();
  const glm::mat4 toLocal = transform().WorldToLocal();
  for (const Ref<GameObject>& g : receivers_) {
    if (!g) continue;
    for (MeshRenderer* r : g->FindComponents<MeshRenderer>()) {
      if (renderer_ && r == renderer_.Get()) continue;
      if (r->mesh && r->mesh->boneWeights.empty()) Project(*r, toLocal, *mesh_);
    }
  }
  mesh_->MarkChanged();
  if (!renderer_) {
    GameObject& child = Runtime::Get().CreateObject("Decal Mesh", &gameObject());
    auto& r = child.AddComponent<MeshRenderer>();
    r.castShadows = false;
    renderer_ = &r;
  }
  renderer_->mesh = mesh_;
  renderer_->SetMaterial(material);
}

void DecalProjector::Project(const MeshRenderer& r, const glm::mat4& toLocal, Mesh& out) const {
  const Mesh& m = *r.mesh;
  const glm::mat4 toProjector = toLocal * r.transform().LocalToWorld();
  const glm::mat3 normalTo = glm::transpose(glm::inverse(glm::mat3(toProjector)));
  const glm::vec3 half = Size * 0.5f;
  // Offsets are in world units; the projector's own scale along z turns them into local ones.
  const float zScale = glm::length(glm::vec3(transform().LocalToWorld()[2]));
  const float offset = zScale > 1e-6f ? SurfaceOffset / zScale : SurfaceOffset;
  for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    std::array<glm::vec3, 3> p;
    for (int k = 0; k < 3; ++k) p[k] = glm::vec3(toProjector * glm::vec4(m.positions[m.indices[t + k]], 1.0f));
    glm::vec3 face = glm::cross(p[1] - p[0], p[2] - p[0]);
    const float len = glm::length(face);
    if (len < 1e-9f) continue;
    face /= len;
    if (face.z < MinFacing) continue;  // faces away from the projector
    std::vector<DecalVertex> poly;
    for (int k = 0; k < 3; ++k) {
      glm::vec3 n = m.normals.size() == m.positions.size() ? normalTo * m.normals[m.indices[t + k]] : face;
      poly.push_back({p[k], glm::length(n) > 1e-6f ? glm::normalize(n) : face});
    }
    for (int a = 0; a < 3 && poly.size() >= 3; ++a) {
      poly = ClipToPlane(poly, a, 1.0f, half[a]);
      if (poly.size() >= 3) poly = ClipToPlane(poly, a, -1.0f, half[a]);
    }
    if (poly.size() < 3) continue;
    const auto base = static_cast<std::uint32_t>(out.positions.size());
    for (const DecalVertex& v : poly) {
      out.positions.push_back(v.p + face * offset);
      out.normals.push_back(v.n);
      out.uvs.push_back({v.p.x / Size.x + 0.5f, v.p.y / Size.y + 0.5f});
    }
    for (std::uint32_t k = 1; k + 1 < poly.size(); ++k) {
      out.indices.push_back(base);
      out.indices.push_back(base + k);
      out.indices.push_back(base + k + 1);
    }
  }
}

void DecalProjector::Describe(ClassBuilder<DecalProjector>& c) {
  c.Field("Size", &DecalProjector::Size);
  c.Field("SurfaceOffset", &DecalProjector::SurfaceOffset);
  c.Field("MinFacing", &DecalProjector::MinFacing);
  c.Field("SearchRoot", &DecalProjector::SearchRoot);
  c.Op("Rebuild", &DecalProjector::Rebuild);
}

}  // namespace lark
