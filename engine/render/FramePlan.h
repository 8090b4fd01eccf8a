#pragma once
// What one camera will draw this frame, worked out without any graphics API: visible
// renderers after frustum culling, grouped into instanced batches, transparent work sorted
// back to front, lights, shadow casters, fog and sky. The graphics backend only executes
// the plan, so culling and batching behave the same (and are tested) headless.
#include <vector>

#include "render/Bounds.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/ParticleSystem.h"

namespace lark {

class Terrain;

struct InstanceData {
  glm::mat4 model{1.0f};
  glm::vec4 tint{1.0f};  // sRGB multiplier
};

struct DrawBatch {
  MeshPtr mesh;
  MaterialPtr material;
  int submesh = 0;
  std::uint32_t indexStart = 0, indexCount = 0;  // a part of the sub-mesh; count 0: all of it
  std::uint32_t firstInstance = 0;               // into FramePlan::instances
  std::uint32_t instanceCount = 0;
  const Terrain* terrain = nullptr;  // a terrain chunk: drawn with the terrain's layers
  float distance = 0.0f;             // from the camera, for sorting
  bool receiveShadows = true;
};

struct ParticleInstance {
  glm::vec4 positionSize;      // world position, size
  glm::vec4 color;             // sRGB with alpha
  glm::vec4 velocityRotation;  // world velocity, rotation in degrees
};

struct ParticleBatch {
  MaterialPtr material;
  std::uint32_t first = 0, count = 0;  // into FramePlan::particles
  ParticleRenderMode mode = ParticleRenderMode::Billboard;
  float lengthScale = 0.0f;
  bool lit = true;
  float distance = 0.0f;
};

struct LightInfo {
  LightType type = LightType::Point;
  glm::vec3 color{1.0f};  // linear, times intensity
  glm::vec3 position{0.0f};
  glm::vec3 direction{0, 0, -1};  // the way the light travels
  float range = 10.0f;
  float cosOuter = 0.0f, cosInner = 0.0f;
};

struct ViewInfo {
  glm::mat4 view{1.0f}, projection{1.0f}, viewProjection{1.0f};
  glm::vec3 position{0.0f}, forward{0, 0, -1}, right{1, 0, 0}, up{0, 1, 0};
  float nearClip = 0.3f, farClip = 1000.0f;
  bool orthographic = false;
  glm::ivec4 viewport{0, 0, 1, 1};  // pixels: x, y, width, height
  CameraClear clear = CameraClear::Skybox;
  glm::vec4 background{0, 0, 0, 1};
  unsigned drawnLayers = ~0u;
  Frustum frustum;
};

struct ShadowPlan {
  bool enabled = false;
  glm::mat4 viewProjection{1.0f};
  int mapSize = 2048;
  float distance = 100.0f;
  float strength = 0.85f;
  float texelWorld = 0.1f;  // world units per shadow texel (for biasing)
  std::vector<DrawBatch> casters;
};

struct PlanStats {
  int visibleRenderers = 0;  // renderers (or instancer copies) that passed culling
  int culledRenderers = 0;
  int batches = 0;  // opaque + transparent + terrain batches
  int instances = 0;
  int particles = 0;
  int lights = 0;
  int shadowBatches = 0;
};

struct PlanOptions {
  bool instancing = true;
  bool shadows = true;
  int shadowMapSize = 2048;
  float shadowDistance = 120.0f;
  int maxLights = 8;
  float time = 0.0f;
};

struct FramePlan {
  ViewInfo view;
  std::vector<DrawBatch> opaque;
  std::vector<DrawBatch> transparent;
  std::vector<InstanceData> instances;
  std::vector<ParticleInstance> particles;
  std::vector<ParticleBatch> particleBatches;
  std::vector<LightInfo> lights;  // besides the sun
  bool hasSun = false;
  glm::vec3 sunDirection{0, -1, 0};  // the way sunlight travels
  glm::vec3 sunColor{0.0f};          // linear, times intensity
  ShadowPlan shadow;
  MaterialPtr sky;
  glm::vec3 towardsSun{0, 1, 0};  // for the sky: where the sun (or moon) disc is
  bool fog = false;
  glm::vec3 fogColor{1.0f};  // sRGB
  float fogStart = 0.0f, fogEnd = 300.0f;
  glm::vec3 ambientSky{0.5f}, ambientGround{0.3f};  // linear
  float snowCover = 0.0f;                           // 0..1
  float time = 0.0f;
  PlanStats stats;
};

ViewInfo MakeView(const Camera& camera, glm::ivec4 viewport);
FramePlan BuildFramePlan(const Camera& camera, glm::ivec4 viewport, const PlanOptions& options);

// Display colour 0..1 to linear light (gamma 2, as the shaders use).
glm::vec3 ToLinear(const glm::vec3& srgb);

}  // namespace lark
