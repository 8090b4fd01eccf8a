// Frames of a scene drawn in a window, with the frame-time spread: one line per run with
// frames per second, the 50th/95th/99th percentile frame times, draw calls, triangles and
// the visible and culled renderer counts of the last frame. Every run advances the game by
// the same fixed step, so a level's drive follows the same camera path every time.
// bench/render_bench.sh runs it beside glmark2 under Xvfb; alone:
//   LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1280x720x24" ./bench_render_levels FarmLand 2
// Arguments: SCENE [QUALITY 0..4] [FRAMES] [WARM-UP FRAMES]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "ContentRegistration.h"
#include "EngineRegistration.h"
#include "GameRegistration.h"
#include "app/Application.h"
#include "core/Attributes.h"
#include "core/GameObject.h"
#include "core/Runtime.h"
#include "foundation/StoredKeys.h"
#include "render/Camera.h"
#include "render/FramePlan.h"
#include "render/Quality.h"
#include "render/Renderer.h"
#include "store/SettingsStore.h"

namespace {

const char* LevelName(int quality) {
  static const char* names[] = {"Very Low", "Low", "Medium", "High", "Very High"};
  return names[std::clamp(quality, 0, 4)];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_render_levels SCENE [QUALITY 0..4] [FRAMES] [WARM-UP FRAMES]\n");
    return 2;
  }
  const std::string scene = argv[1];
  const int quality = argc > 2 ? std::atoi(argv[2]) : 2;
  const int frames = argc > 3 ? std::max(1, std::atoi(argv[3])) : 300;
  const int warmup = argc > 4 ? std::max(0, std::atoi(argv[4])) : 30;

  lark::RegisterEngineFolders();
  larkspur::RegisterGameFolders();
  larkspur::content::RegisterContentFolders();
  // The level the scene applies by itself; quality 0 is no stored level, so it is set below.
  lark::SettingsStore::SetString(larkspur::keys::PerformanceLevel, LevelName(quality));
  lark::SettingsStore::SetString(larkspur::keys::PerformanceLevelString, LevelName(quality));
  lark::Quality::SetLevel(quality);

  lark::ApplicationOptions o;
  o.width = 1280;
  o.height = 720;
  o.vsync = false;
  o.resizable = false;
  lark::Application app(o);
  if (!app.Open()) return 3;
  if (!lark::Runtime::Get().LoadScene(scene)) {
    std::fprintf(stderr, "scene '%s' is not registered\n", scene.c_str());
    return 3;
  }
  using Clock = std::chrono::steady_clock;
  const double step = 1.0 / 30.0;
  // A level's train drives at speed 20 (as bench/farmland_run.lks does), so the camera moves.
  app.RunFrame(step);
  if (lark::GameObject* train = lark::Runtime::Get().Find("Trains/Train")) {
    if (lark::Component* c = train->FindComponentNamed("TrainController")) {
      lark::WriteField(*c, "CurrentSpeed", 19.5);
      lark::CallOperation(*c, "GoFaster");
    }
  }
  for (int i = 0; i < warmup; ++i) {
    app.RunFrame(step);
    lark::Quality::SetLevel(quality);
  }
  std::vector<double> ms;
  ms.reserve(static_cast<std::size_t>(frames));
  auto begin = Clock::now();
  for (int i = 0; i < frames; ++i) {
    auto t0 = Clock::now();
    if (!app.RunFrame(step)) break;
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
  const lark::RenderStats s = lark::Renderer::Get().lastFrameStats();
  std::vector<double> sorted = ms;
  std::sort(sorted.begin(), sorted.end());
  auto pct = [&](double p) {
    if (sorted.empty()) return 0.0;
    return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(p * static_cast<double>(sorted.size())))];
  };
  std::printf(
      "%-14s q%d  fps %6.1f  p50 %6.1f ms  p95 %6.1f ms  p99 %6.1f ms  draws %5d  tris %8lld  visible %6d  "
      "culled %6d\n",
      scene.c_str(), quality, static_cast<double>(ms.size()) / seconds, pct(0.5), pct(0.95), pct(0.99), s.drawCalls,
      s.triangles, s.visibleRenderers, s.culledRenderers);
  // BREAKDOWN=1: where the last frame's triangles go, by mesh name, camera and shadow pass.
  if (std::getenv("BREAKDOWN")) {
    if (lark::Camera* cam = lark::Camera::current()) {
      lark::FramePlan plan = lark::BuildFramePlan(*cam, {0, 0, 1280, 720}, lark::Renderer::Get().CurrentPlanOptions());
      for (int pass = 0; pass < 2; ++pass) {
        std::map<std::string, long long> tris;
        for (const auto* list : {&plan.opaque, &plan.transparent, &plan.shadow.casters}) {
          if ((list == &plan.shadow.casters) != (pass == 1)) continue;
          for (const lark::DrawBatch& b : *list)
            tris[b.mesh->name] +=
                static_cast<long long>((b.indexCount ? b.indexCount : b.mesh->GetSubMesh(b.submesh).indexCount) / 3) *
                b.instanceCount;
        }
        std::vector<std::pair<long long, std::string>> top;
        for (auto& [n, t] : tris) top.push_back({t, n});
        std::sort(top.rbegin(), top.rend());
        std::printf("%s:", pass == 0 ? "camera" : "shadow");
        for (std::size_t i = 0; i < top.size() && i < 14; ++i)
          std::printf("  %s %lld", top[i].second.c_str(), top[i].first);
        std::printf("\n");
      }
    }
  }
  lark::Runtime::Reset();
  app.Close();
  return 0;
}
