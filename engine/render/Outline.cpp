#include "render/Outline.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "core/GameObject.h"
#include "render/FramePlan.h"
#include "render/MeshRenderer.h"

namespace lark {

namespace {

std::vector<Outline*>& Enabled() {
  static std::vector<Outline*> list;
  return list;
}

bool ShellOnLayer(unsigned mask, const GameObject& g) { return g.layer < 0 || g.layer > 31 || (mask >> g.layer) & 1u; }

void Forget(Outline* o) {
  auto& list = Enabled();
  list.erase(std::remove(list.begin(), list.end(), o), list.end());
}

}  // namespace

std::vector<Outline*> Outline::Active() {
  std::vector<Outline*> out;
  for (Outline* o : Enabled())
    if (o->IsAlive() && o->IsInEffect()) out.push_back(o);
  return out;
}

void Outline::OnEnable() {
  if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}

void Outline::OnDisable() { Forget(this); }

Outline::~Outline() { Forget(this); }

const MaterialPtr& Outline::shellMaterial() {
  if (!material_) {
    material_ = std::make_shared<Material>("Outline", ShaderKind::Unlit);
    material_->blend = BlendMode::Transparent;
    material_->vertexColors = false;
    material_->receiveShadows = false;
    material_->enableInstancing = false;
  }
  material_->color = OutlineColor;
  return material_;
}

void AppendOutlineBatches(FramePlan& plan) {
  const ViewInfo& v = plan.view;
  for (Outline* o : Outline::Active()) {
    const float width = std::max(0.0f, o->OutlineWidth);
    const MaterialPtr& material = o->shellMaterial();
    for (MeshRenderer* r : o->gameObject().FindAllInTree<MeshRenderer>()) {
      if (!r->IsInEffect() || !r->mesh || !ShellOnLayer(v.drawnLayers, r->gameObject())) continue;
      Bounds world = r->bounds();
      world.min -= glm::vec3(width);
      world.max += glm::vec3(width);
      if (!v.frustum.Intersects(world)) continue;
      // Grown about the mesh's own centre by `width` world units on every side.
      const glm::mat4& m = r->transform().LocalToWorld();
      const Bounds& local = r->mesh->bounds();
      const glm::vec3 centre = local.center();
      glm::vec3 grow(1.0f);
      for (int axis = 0; axis < 3; ++axis) {
        const float half = local.extents()[axis] * glm::length(glm::vec3(m[axis]));
        grow[axis] = 1.0f + width / std::max(half, 0.05f);
      }
      const glm::mat4 shell = m * glm::translate(glm::mat4(1.0f), centre) * glm::scale(glm::mat4(1.0f), grow) *
                              glm::translate(glm::mat4(1.0f), -centre);
      for (int s = 0; s < r->mesh->subMeshCount(); ++s) {
        DrawBatch b;
        b.mesh = r->mesh;
        b.material = material;
        b.submesh = s;
        b.firstInstance = static_cast<std::uint32_t>(plan.instances.size());
        b.instanceCount = 1;
        b.distance = glm::distance(v.position, world.center());
        b.receiveShadows = false;
        plan.instances.push_back({shell, glm::vec4(1.0f)});
        plan.transparent.push_back(std::move(b));
      }
    }
  }
}

void Outline::Describe(ClassBuilder<Outline>& c) {
  c.Field("OutlineColor", &Outline::OutlineColor);
  c.Field("OutlineWidth", &Outline::OutlineWidth);
}

}  // namespace lark
