#pragma once
// Executes frame plans with OpenGL 3.3 core (through libepoxy). Keeps the graphics copies
// of meshes and textures, refreshed when their version changes and released when the
// source is gone. Only this folder touches GL.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "render/FramePlan.h"
#include "render/Image.h"

namespace lark::gl {

struct DrawCounters {
  int drawCalls = 0;
  long long triangles = 0;
};

class GlBackend {
 public:
  GlBackend();
  ~GlBackend();
  // Needs a current GL 3.3 context; false with `error` when the context is too old or the
  // built-in shaders do not compile.
  bool Init(std::string* error);
  std::string DeviceName() const;

  // Begins a frame into the window (fbo 0) of the given size; with msaa > 1 into a
  // multisampled buffer that EndFrame resolves.
  // With `scale` below 1 (and no multisampling) the world is drawn into a smaller buffer that
  // EndFrame stretches over the window. Returns the size the frame is drawn at.
  glm::ivec2 BeginFrame(int width, int height, int msaa, float scale = 1.0f);
  void Render(const FramePlan& plan);
  void EndFrame();
  // Renders into an offscreen buffer and reads it back (top row first).
  Image RenderOffscreen(const FramePlan& plan, int width, int height);
  // Reads the window's back buffer (top row first).
  Image ReadScreen(int width, int height);

  DrawCounters counters;

 private:
  struct Program;
  struct MeshGpu;
  struct TextureGpu;
  Program* CustomProgram(const std::string& name);
  MeshGpu* Mesh(const MeshPtr& mesh);
  unsigned Texture(const TexturePtr& tex);
  void UploadFrame(const FramePlan& plan);
  void DrawBatches(const FramePlan& plan, const std::vector<DrawBatch>& batches, bool transparent);
  void DrawShadows(const FramePlan& plan);
  void DrawSky(const FramePlan& plan);
  void DrawParticles(const FramePlan& plan);
  void BindInstances(std::uint32_t first);
  void EnsureShadowMap(int size);
  void EnsureMsaa(int w, int h, int samples);
  void EnsureOffscreen(int w, int h);
  void Purge();

  // Lit programs by [shadows][point lights]; cutout_ may discard (cut-out and see-through
  // materials), standard_ never does, so its hidden fragments skip shading.
  std::unique_ptr<Program> standard_[2][2], cutout_[2][2], terrain_[2][2];
  std::unique_ptr<Program> unlit_, placeholder_, depth_, sky_, skyBlit_, particle_;
  std::map<std::string, std::unique_ptr<Program>> custom_;
  std::unordered_map<std::uint64_t, std::unique_ptr<MeshGpu>> meshes_;
  std::unordered_map<std::uint64_t, std::unique_ptr<TextureGpu>> textures_;
  unsigned frameUbo_ = 0, instanceVbo_ = 0, particleVbo_ = 0, quadVbo_ = 0, particleVao_ = 0, emptyVao_ = 0;
  std::size_t instanceCapacity_ = 0, particleCapacity_ = 0;
  unsigned shadowFbo_ = 0, shadowTex_ = 0;
  int shadowSize_ = 0;
  unsigned msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
  int msaaW_ = 0, msaaH_ = 0, msaaSamples_ = 0;
  unsigned offFbo_ = 0, offColor_ = 0, offDepth_ = 0;
  unsigned skyFbo_ = 0, skyTex_ = 0;  // the sky at half resolution (a clear sky has no fine detail)
  int skyW_ = 0, skyH_ = 0;
  int offW_ = 0, offH_ = 0;
  unsigned target_ = 0;          // framebuffer the current frame draws into
  int frameW_ = 0, frameH_ = 0;  // the size drawn at
  int outW_ = 0, outH_ = 0;      // the window's size
  bool resolve_ = false;
  long long frameNumber_ = 0;
};

}  // namespace lark::gl
