#include "render/Renderer.h"

#include <cstdio>

#include "core/Device.h"
#include "core/Log.h"
#include "core/Runtime.h"
#include "core/Time.h"
#include "render/Quality.h"
#include "render/gl/GlBackend.h"

namespace lark {

namespace {
// Clears the connected flag when the runtime that holds the listener goes away.
struct HookToken {
  std::shared_ptr<bool> flag;
  ~HookToken() {
    if (flag) *flag = false;
  }
};
}  // namespace

Renderer& Renderer::Get() {
  static Renderer r;
  return r;
}

Renderer::Renderer() : hooked_(std::make_shared<bool>(false)) {}
Renderer::~Renderer() = default;

bool Renderer::InitGraphics(std::string* error) {
  auto backend = std::make_unique<gl::GlBackend>();
  std::string why;
  if (!backend->Init(&why)) {
    if (error) *error = why;
    return false;
  }
  backend_ = std::move(backend);
  Device::SetGraphicsDeviceName(backend_->DeviceName());
  return true;
}

void Renderer::ShutdownGraphics() { backend_.reset(); }

std::string Renderer::deviceName() const { return backend_ ? backend_->DeviceName() : std::string(); }

void Renderer::EnsureHooked() {
  if (*hooked_) return;
  *hooked_ = true;
  auto token = std::make_shared<HookToken>();
  token->flag = hooked_;
  Runtime::Get().render.Add([token] { Renderer::Get().RenderFrame(); });
}

PlanOptions Renderer::CurrentPlanOptions() const {
  const QualityPreset& q = Quality::current();
  PlanOptions o;
  o.instancing = instancing_;
  o.shadows = q.shadows;
  o.shadowMapSize = q.shadowMapSize;
  o.shadowDistance = q.shadowDistance;
  o.maxLights = q.pixelLights;
  o.time = Time::RealTime();
  return o;
}

void Renderer::RenderFrame() {
  if (!backend_) return;
  ++framesDrawn_;
  glm::ivec2 size = ScreenSize();
  auto cameras = Camera::All();
  // Cameras under the highest full-screen camera that clears the screen would be hidden.
  std::size_t start = 0;
  for (std::size_t i = 0; i < cameras.size(); ++i) {
    const Camera* c = cameras[i];
    bool full = c->rect.x <= 0 && c->rect.y <= 0 && c->rect.z >= 1 && c->rect.w >= 1;
    if (full && (c->clearMode == CameraClear::Skybox || c->clearMode == CameraClear::SolidColor)) start = i;
  }
  RenderStats stats;
  size = backend_->BeginFrame(size.x, size.y, Quality::activeMsaa(), Quality::current().renderScale);
  PlanOptions options = CurrentPlanOptions();
  for (std::size_t i = start; i < cameras.size(); ++i) {
    const Camera& c = *cameras[i];
    glm::vec4 r = glm::clamp(c.rect, glm::vec4(0.0f), glm::vec4(1.0f));
    glm::ivec4 vp(static_cast<int>(r.x * size.x), static_cast<int>(r.y * size.y),
                  std::max(1, static_cast<int>(r.z * size.x)), std::max(1, static_cast<int>(r.w * size.y)));
    FramePlan plan = BuildFramePlan(c, vp, options);
    int before = backend_->counters.drawCalls;
    long long trisBefore = backend_->counters.triangles;
    backend_->Render(plan);
    (void)before;
    (void)trisBefore;
    stats.batches += plan.stats.batches;
    stats.instances += plan.stats.instances;
    stats.visibleRenderers += plan.stats.visibleRenderers;
    stats.culledRenderers += plan.stats.culledRenderers;
    stats.particles += plan.stats.particles;
    stats.shadowBatches += plan.stats.shadowBatches;
    ++stats.cameras;
  }
  backend_->EndFrame();
  stats.drawCalls = backend_->counters.drawCalls;
  stats.triangles = backend_->counters.triangles;
  stats_ = stats;
}

Image Renderer::CaptureScreen() {
  if (!backend_) return {};
  glm::ivec2 size = ScreenSize();
  return backend_->ReadScreen(size.x, size.y);
}

bool Renderer::SaveScreenshot(const std::string& path) {
  if (!backend_) {
    Log::Error("Cannot save a screenshot to '" + path + "': nothing is drawn without a window");
    return false;
  }
  Image img = CaptureScreen();
  if (!WritePng(path, img)) return false;
  Log::Info("Screenshot saved to " + path);
  return true;
}

Image Renderer::RenderToImage(const Camera& camera, int w, int h) {
  if (!backend_ || w <= 0 || h <= 0) return {};
  PlanOptions options = CurrentPlanOptions();
  FramePlan plan = BuildFramePlan(camera, glm::ivec4(0, 0, w, h), options);
  Image img = backend_->RenderOffscreen(plan, w, h);
  stats_ = {};
  stats_.drawCalls = backend_->counters.drawCalls;
  stats_.triangles = backend_->counters.triangles;
  stats_.batches = plan.stats.batches;
  stats_.instances = plan.stats.instances;
  stats_.visibleRenderers = plan.stats.visibleRenderers;
  stats_.culledRenderers = plan.stats.culledRenderers;
  stats_.particles = plan.stats.particles;
  stats_.shadowBatches = plan.stats.shadowBatches;
  stats_.cameras = 1;
  return img;
}

std::string ScreenshotPath(const std::string& folder) {
  std::tm t = Device::LocalNow();
  char buf[64];
  std::snprintf(buf, sizeof buf, "Larkspur %04d-%02d-%02d %02d-%02d-%02d.png", t.tm_year + 1900, t.tm_mon + 1,
                t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  return folder + "/" + buf;
}

}  // namespace lark
