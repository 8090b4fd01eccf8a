#include "render/FramePlan.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <tuple>

#include "core/GameObject.h"
#include "render/Atmosphere.h"
#include "render/MeshClusters.h"
#include "render/MeshInstancer.h"
#include "render/MeshLod.h"
#include "render/MeshRenderer.h"
#include "render/Outline.h"
#include "render/RenderRegistry.h"
#include "render/SkinnedMeshRenderer.h"
#include "render/Terrain.h"

namespace lark {

// Gamma 2, as the shaders use.
glm::vec3 ToLinear(const glm::vec3& c) {
  glm::vec3 p = glm::max(c, glm::vec3(0.0f));
  return p * p;
}

ViewInfo MakeView(const Camera& cam, glm::ivec4 vp) {
  ViewInfo v;
  v.viewport = vp;
  float aspect = vp.w > 0 ? static_cast<float>(vp.z) / static_cast<float>(vp.w) : 1.0f;
  v.view = cam.viewMatrix();
  v.projection = cam.projectionMatrix(aspect);
  v.viewProjection = v.projection * v.view;
  const Transform& t = cam.transform();
  v.position = t.position();
  v.forward = t.forward();
  v.right = t.right();
  v.up = t.up();
  v.nearClip = cam.nearDistance;
  v.farClip = cam.farDistance;
  v.orthographic = cam.orthographic;
  v.clear = cam.clearMode;
  v.background = cam.backgroundColor;
  v.drawnLayers = cam.drawnLayers;
  v.frustum = Frustum(v.viewProjection);
  return v;
}

namespace {

bool OnLayer(unsigned mask, const GameObject& g) { return g.layer < 0 || g.layer > 31 || (mask >> g.layer) & 1u; }

struct Item {
  std::tuple<std::uint64_t, std::uint64_t, int, std::uint32_t, const Terrain*, bool> key;
  DrawBatch proto;
  InstanceData instance;
};

// How big a world unit looks: pixels per unit at distance 1 through a perspective view, or
// everywhere through an orthographic one (the shadow map: texels per unit).
struct Detail {
  bool perspective = true;
  float pixelsAt1 = 600.0f;
  float nearest = 0.3f;
  float far = 1e30f;  // nothing beyond (the fog's end) shows

  // Pixels per unit for something whose nearest point is `distance` away.
  float PixelsPerUnit(float distance) const {
    return perspective ? pixelsAt1 / std::max(distance, nearest) : pixelsAt1;
  }
};

// Smaller than this on screen (radius in pixels) is not drawn.
constexpr float kSmallestRadiusPixels = 0.5f;
// Largest deviation of a simplified mesh on screen, in pixels (texels for shadows).
constexpr float kLodPixelError = 0.75f;

float LargestScale(const glm::mat4& m) {
  return std::sqrt(std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                             glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
}

// Everything drawable that passes `test`, as one item per (renderer, sub-mesh) or copy.
template <class Test>
void Gather(unsigned mask, bool forShadows, const glm::vec3& eye, const Detail& detail, Test&& test,
            std::vector<Item>& opaque, std::vector<Item>* transparent, PlanStats& stats) {
  // Whether a sphere is too far or too small to show; `ppu` gets its pixels per unit.
  auto unseen = [&](const glm::vec3& centre, float radius, float& ppu) {
    float nearest = glm::distance(eye, centre) - radius;
    if (nearest > detail.far) return true;
    ppu = detail.PixelsPerUnit(nearest);
    return radius * ppu < kSmallestRadiusPixels;
  };
  auto emit = [&](const MeshPtr& mesh, MaterialPtr mat, int sub, const glm::mat4& model, const glm::vec4& tint,
                  bool receive, const Terrain* terrain, float dist, const MeshCluster* part = nullptr) {
    if (!mat && !terrain) mat = Material::Placeholder();
    if (mat && (mat->shader == ShaderKind::Sky || mat->shader == ShaderKind::Particle)) mat = Material::Placeholder();
    Item it;
    it.proto.mesh = mesh;
    it.proto.submesh = sub;
    if (part) {
      it.proto.indexStart = part->indexStart;
      it.proto.indexCount = part->indexCount;
    }
    it.proto.terrain = terrain;
    it.proto.distance = dist;
    it.proto.receiveShadows = receive && (!mat || mat->receiveShadows);
    it.instance.model = model;
    it.instance.tint = tint;
    bool trans = mat && mat->transparent();
    if (trans && forShadows) return;
    std::uint64_t matId = mat ? mat->id() : 0;
    bool instancing = !mat || mat->enableInstancing;
    // Items that must not share a batch get a key of their own.
    static std::uint64_t unique = 0;
    it.key = {mesh->id(), instancing ? matId : (1ull << 63) | ++unique,
              sub,        it.proto.indexStart,
              terrain,    it.proto.receiveShadows};
    it.proto.material = std::move(mat);
    if (trans) {
      if (transparent) transparent->push_back(std::move(it));
    } else {
      opaque.push_back(std::move(it));
    }
  };

  for (MeshRenderer* r : RenderList<MeshRenderer>::Items()) {
    if (!r->IsAlive() || !r->IsInEffect() || !r->mesh) continue;
    if (forShadows && !r->castShadows) continue;
    if (!OnLayer(mask, r->gameObject())) continue;
    const glm::mat4& model = r->transform().LocalToWorld();
    auto materialOf = [&](int s) {
      return r->materials.empty() ? nullptr : r->materials[std::min<std::size_t>(s, r->materials.size() - 1)];
    };
    if (const auto* clusters = MeshClusters::Of(r->mesh)) {
      // A mesh across the level: only its parts in view and near enough.
      bool any = false;
      for (const MeshCluster& part : *clusters) {
        Bounds pb = part.bounds.Transformed(model);
        float ppu = 0.0f;
        if (unseen(pb.center(), glm::length(pb.extents()), ppu) || !test(pb)) continue;
        any = true;
        emit(r->mesh, materialOf(part.submesh), part.submesh, model, r->tint, r->receiveShadows, nullptr,
             glm::distance(eye, pb.center()), &part);
      }
      if (!forShadows) ++(any ? stats.visibleRenderers : stats.culledRenderers);
      continue;
    }
    Bounds b = r->bounds();
    float ppu = 0.0f;
    if (unseen(b.center(), glm::length(b.extents()), ppu) || !test(b)) {
      if (!forShadows) ++stats.culledRenderers;
      continue;
    }
    if (!forShadows) ++stats.visibleRenderers;
    float dist = glm::distance(eye, b.center());
    const MeshPtr& mesh = MeshLod::Pick(r->mesh, ppu * LargestScale(model), kLodPixelError);
    for (int s = 0; s < mesh->subMeshCount(); ++s)
      emit(mesh, materialOf(s), s, model, r->tint, r->receiveShadows, nullptr, dist);
  }
  for (SkinnedMeshRenderer* r : RenderList<SkinnedMeshRenderer>::Items()) {
    if (!r->IsAlive() || !r->IsInEffect() || !r->mesh) continue;
    if (forShadows && !r->castShadows) continue;
    if (!OnLayer(mask, r->gameObject())) continue;
    const MeshPtr& skinned = r->SkinnedMesh();
    if (!skinned) continue;
    Bounds b = skinned->bounds();
    if (!test(b)) {
      if (!forShadows) ++stats.culledRenderers;
      continue;
    }
    if (!forShadows) ++stats.visibleRenderers;
    float dist = glm::distance(eye, b.center());
    for (int s = 0; s < skinned->subMeshCount(); ++s) {
      MaterialPtr m = r->materials.empty() ? nullptr : r->materials[std::min<std::size_t>(s, r->materials.size() - 1)];
      emit(skinned, m, s, glm::mat4(1.0f), r->tint, true, nullptr, dist);
    }
  }
  for (MeshInstancer* r : RenderList<MeshInstancer>::Items()) {
    if (!r->IsAlive() || !r->IsInEffect() || !r->mesh || r->count() == 0) continue;
    if (forShadows && !r->castShadows) continue;
    if (!OnLayer(mask, r->gameObject())) continue;
    const Bounds& all = r->bounds();
    float allPpu = 0.0f;
    if (unseen(all.center(), glm::length(all.extents()), allPpu) || !test(all)) {
      if (!forShadows) stats.culledRenderers += static_cast<int>(r->count());
      continue;
    }
    const glm::mat4& objM = r->transform().LocalToWorld();
    const Bounds& mb = r->mesh->bounds();
    glm::vec3 lc = mb.center();
    float lr = glm::length(mb.extents());
    const auto& placements = r->placements();
    const auto& tints = r->tints();
    for (std::size_t i = 0; i < placements.size(); ++i) {
      glm::mat4 m = objM * placements[i];
      float scale =
          std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
      glm::vec3 c = glm::vec3(m * glm::vec4(lc, 1.0f));
      float ppu = 0.0f;
      Bounds sphereBox = Bounds::FromCenterSize(c, glm::vec3(2.0f * lr * scale));
      if (unseen(c, lr * scale, ppu) || !test(sphereBox)) {
        if (!forShadows) ++stats.culledRenderers;
        continue;
      }
      if (!forShadows) ++stats.visibleRenderers;
      float dist = glm::distance(eye, c);
      const MeshPtr& mesh = MeshLod::Pick(r->mesh, ppu * scale, kLodPixelError);
      for (int s = 0; s < mesh->subMeshCount(); ++s) emit(mesh, r->material, s, m, tints[i], true, nullptr, dist);
    }
  }
  for (Terrain* t : RenderList<Terrain>::Items()) {
    if (!t->IsAlive() || !t->IsInEffect()) continue;
    if (forShadows && !t->castShadows) continue;
    if (!OnLayer(mask, t->gameObject())) continue;
    const glm::mat4& m = t->transform().LocalToWorld();
    const MeshPtr& mesh = t->surfaceMesh();
    const auto& chunks = t->chunkBounds();
    for (std::size_t i = 0; i < chunks.size(); ++i) {
      Bounds b = chunks[i].Transformed(m);
      if (glm::distance(eye, b.center()) - glm::length(b.extents()) > detail.far || !test(b)) {
        if (!forShadows) ++stats.culledRenderers;
        continue;
      }
      if (!forShadows) ++stats.visibleRenderers;
      emit(mesh, nullptr, static_cast<int>(i), m, glm::vec4(1.0f), true, t, glm::distance(eye, b.center()));
    }
  }
}

// Groups items with equal keys into instanced batches (or one batch per item).
void Batch(std::vector<Item>& items, bool instancing, std::vector<DrawBatch>& out,
           std::vector<InstanceData>& instances) {
  if (instancing) {
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.key < b.key; });
  }
  for (std::size_t i = 0; i < items.size();) {
    std::size_t j = i + 1;
    if (instancing) {
      while (j < items.size() && items[j].key == items[i].key) ++j;
    }
    DrawBatch b = items[i].proto;
    b.firstInstance = static_cast<std::uint32_t>(instances.size());
    b.instanceCount = static_cast<std::uint32_t>(j - i);
    for (std::size_t k = i; k < j; ++k) {
      instances.push_back(items[k].instance);
      b.distance = std::min(b.distance, items[k].proto.distance);  // the nearest copy
    }
    out.push_back(std::move(b));
    i = j;
  }
}

Light* PickSun() {
  Light* sun = Atmosphere::sun.Get();
  if (sun && (!sun->IsInEffect() || sun->type != LightType::Directional)) sun = nullptr;
  if (sun) return sun;
  float best = -1.0f;
  for (Light* l : Light::activeLights()) {
    if (!l->IsAlive() || !l->IsInEffect() || l->type != LightType::Directional) continue;
    float score = l->intensity + (l->shadows ? 100.0f : 0.0f);
    if (score > best) {
      best = score;
      sun = l;
    }
  }
  return sun;
}

glm::mat4 ShadowMatrix(const ViewInfo& v, const glm::vec3& lightDir, float distance, int mapSize, float& texelWorld) {
  // Bounding sphere of the visible slice from the near plane to the shadow distance.
  float farD = std::min(v.farClip, distance);
  glm::mat4 invVP = glm::inverse(v.viewProjection);
  glm::vec3 corners[8];
  int k = 0;
  float nearNdc = -1.0f;
  // Far plane of the slice in normalised depth.
  glm::vec4 farClip = v.projection * glm::vec4(0, 0, -farD, 1);
  float farNdc = farClip.z / farClip.w;
  for (float z : {nearNdc, farNdc}) {
    for (float y : {-1.0f, 1.0f}) {
      for (float x : {-1.0f, 1.0f}) {
        glm::vec4 p = invVP * glm::vec4(x, y, z, 1.0f);
        corners[k++] = glm::vec3(p) / p.w;
      }
    }
  }
  glm::vec3 centre(0.0f);
  for (auto& c : corners) centre += c / 8.0f;
  float radius = 0.0f;
  for (auto& c : corners) radius = std::max(radius, glm::distance(c, centre));
  radius = std::ceil(radius);
  glm::vec3 up = std::abs(lightDir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  glm::mat4 lightView = glm::lookAt(glm::vec3(0.0f), lightDir, up);
  // Snap the centre to whole texels so the shadows do not shimmer as the camera moves.
  texelWorld = 2.0f * radius / static_cast<float>(mapSize);
  glm::vec3 lc = glm::vec3(lightView * glm::vec4(centre, 1.0f));
  lc.x = std::floor(lc.x / texelWorld) * texelWorld;
  lc.y = std::floor(lc.y / texelWorld) * texelWorld;
  const float behind = 400.0f;  // casters up to this far towards the light still shadow the slice
  glm::mat4 proj =
      glm::ortho(lc.x - radius, lc.x + radius, lc.y - radius, lc.y + radius, -lc.z - radius - behind, -lc.z + radius);
  return proj * lightView;
}

}  // namespace

FramePlan BuildFramePlan(const Camera& cam, glm::ivec4 vp, const PlanOptions& o) {
  FramePlan plan;
  plan.view = MakeView(cam, vp);
  plan.time = o.time;
  const ViewInfo& v = plan.view;

  plan.fog = Atmosphere::fog;
  plan.fogColor = glm::vec3(Atmosphere::fogColor);
  plan.fogStart = Atmosphere::fogStart;
  plan.fogEnd = std::max(Atmosphere::fogEnd, Atmosphere::fogStart + 0.01f);
  plan.ambientSky = ToLinear(glm::vec3(Atmosphere::skyAmbient)) * Atmosphere::ambientStrength;
  plan.ambientGround = ToLinear(glm::vec3(Atmosphere::groundAmbient)) * Atmosphere::ambientStrength;
  plan.snowCover = std::clamp(Atmosphere::snowCover, 0.0f, 1.0f);
  if (v.clear == CameraClear::Skybox && Atmosphere::skybox && Atmosphere::skybox->shader == ShaderKind::Sky) {
    plan.sky = Atmosphere::skybox;
  }

  Light* sun = PickSun();
  if (sun) {
    plan.hasSun = true;
    plan.sunDirection = glm::normalize(sun->transform().forward());
    plan.sunColor = ToLinear(glm::vec3(sun->color)) * sun->intensity;
    plan.towardsSun = -plan.sunDirection;
  } else if (plan.sky) {
    const SkyParams& s = plan.sky->sky;
    float h = glm::radians(s.sunHeading);
    plan.towardsSun = glm::normalize(glm::vec3(std::sin(h) * std::cos(s.sunElevation), std::sin(s.sunElevation),
                                               -std::cos(h) * std::cos(s.sunElevation)));
  }

  // Other lights, nearest first, as many as the preset allows.
  std::vector<std::pair<float, LightInfo>> candidates;
  for (Light* l : Light::activeLights()) {
    if (l == sun || !l->IsAlive() || !l->IsInEffect() || l->intensity <= 0.0f) continue;
    LightInfo li;
    li.type = l->type;
    li.color = ToLinear(glm::vec3(l->color)) * l->intensity;
    li.position = l->transform().position();
    li.direction = glm::normalize(l->transform().forward());
    li.range = std::max(0.01f, l->range);
    float half = glm::radians(std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f);
    li.cosOuter = std::cos(half);
    li.cosInner = std::cos(half * 0.8f);
    float key = 0.0f;
    if (l->type != LightType::Directional) {
      if (!v.frustum.IntersectsSphere(li.position, li.range)) continue;
      key = glm::distance(li.position, v.position) - li.range;
    } else {
      key = -1e9f;
    }
    candidates.push_back({key, li});
  }
  std::stable_sort(candidates.begin(), candidates.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& c : candidates) {
    if (static_cast<int>(plan.lights.size()) >= std::min(o.maxLights, 8)) break;
    plan.lights.push_back(c.second);
  }
  plan.stats.lights = static_cast<int>(plan.lights.size()) + (plan.hasSun ? 1 : 0);

  // Camera pass.
  std::vector<Item> opaque, transparent;
  Detail camDetail;
  camDetail.perspective = !v.orthographic;
  camDetail.pixelsAt1 = v.projection[1][1] * 0.5f * static_cast<float>(std::max(1, v.viewport.w));
  camDetail.nearest = std::max(v.nearClip, 0.01f);
  if (plan.fog) camDetail.far = plan.fogEnd;  // fully fogged beyond
  Gather(
      v.drawnLayers, false, v.position, camDetail, [&](const Bounds& b) { return v.frustum.Intersects(b); }, opaque,
      &transparent, plan.stats);
  Batch(opaque, o.instancing, plan.opaque, plan.instances);
  // Near first and the ground last: what lies behind is then hidden before it is shaded.
  std::stable_sort(plan.opaque.begin(), plan.opaque.end(), [](const DrawBatch& a, const DrawBatch& b) {
    return std::make_pair(a.terrain != nullptr, a.distance) < std::make_pair(b.terrain != nullptr, b.distance);
  });
  std::stable_sort(transparent.begin(), transparent.end(),
                   [](const Item& a, const Item& b) { return a.proto.distance > b.proto.distance; });
  Batch(transparent, false, plan.transparent, plan.instances);
  AppendOutlineBatches(plan);

  // Shadow pass.
  if (o.shadows && sun && sun->shadows && sun->shadowStrength > 0.0f && o.shadowDistance > 0.0f) {
    ShadowPlan& sp = plan.shadow;
    sp.enabled = true;
    sp.mapSize = o.shadowMapSize;
    sp.distance = o.shadowDistance;
    sp.strength = std::clamp(sun->shadowStrength, 0.0f, 1.0f);
    sp.viewProjection = ShadowMatrix(v, plan.sunDirection, o.shadowDistance, o.shadowMapSize, sp.texelWorld);
    Frustum lightFrustum(sp.viewProjection);
    std::vector<Item> casters;
    PlanStats ignored;
    // A caster's shadow is seen from the camera about as far away as the caster: its detail
    // and whether it shows at all go by the camera's pixels.
    Detail shadowDetail = camDetail;
    shadowDetail.far = 1e30f;
    Gather(
        ~0u, true, v.position, shadowDetail, [&](const Bounds& b) { return lightFrustum.Intersects(b); }, casters,
        nullptr, ignored);
    Batch(casters, o.instancing, sp.casters, plan.instances);
    plan.stats.shadowBatches = static_cast<int>(sp.casters.size());
  }

  // Particles, each system back to front, systems sorted far to near.
  std::vector<std::pair<float, ParticleSystem*>> systems;
  for (ParticleSystem* ps : RenderList<ParticleSystem>::Items()) {
    if (!ps->IsAlive() || !ps->IsInEffect() || ps->particleCount() == 0) continue;
    if (!OnLayer(v.drawnLayers, ps->gameObject())) continue;
    Bounds b = ps->bounds();
    if (!v.frustum.Intersects(b)) continue;
    systems.push_back({glm::distance(v.position, b.center()), ps});
  }
  std::stable_sort(systems.begin(), systems.end(), [](auto& a, auto& b) { return a.first > b.first; });
  for (auto& [dist, ps] : systems) {
    ParticleBatch pb;
    pb.material = ps->material ? ps->material : Material::Particle();
    pb.mode = ps->renderMode;
    pb.lengthScale = ps->lengthScale;
    pb.lit = ps->lit;
    pb.distance = dist;
    pb.first = static_cast<std::uint32_t>(plan.particles.size());
    for (const Particle& p : ps->particles()) {
      glm::vec4 c = ps->ColorAt(p);
      if (c.w <= 0.002f) continue;
      ParticleInstance pi;
      pi.positionSize = glm::vec4(ps->WorldPosition(p), ps->SizeAt(p));
      pi.color = c;
      pi.velocityRotation = glm::vec4(ps->WorldVelocity(p), p.rotation);
      plan.particles.push_back(pi);
    }
    pb.count = static_cast<std::uint32_t>(plan.particles.size()) - pb.first;
    // Alpha blending needs far sprites first; additive sprites do not care.
    if (pb.material->blend == BlendMode::Transparent && pb.count > 1) {
      glm::vec3 eye = v.position;
      std::sort(plan.particles.begin() + pb.first, plan.particles.end(),
                [&](const ParticleInstance& a, const ParticleInstance& b) {
                  return glm::distance(glm::vec3(a.positionSize), eye) > glm::distance(glm::vec3(b.positionSize), eye);
                });
    }
    if (pb.count > 0) plan.particleBatches.push_back(pb);
    plan.stats.particles += static_cast<int>(pb.count);
  }

  plan.stats.batches = static_cast<int>(plan.opaque.size() + plan.transparent.size());
  plan.stats.instances = static_cast<int>(plan.instances.size());
  return plan;
}

}  // namespace lark
