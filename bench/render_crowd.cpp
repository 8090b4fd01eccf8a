// Frames per second of a platform with nobody, or with thirty waiting people in the simple
// and the detailed figures (skinned, idling), at 1280x720 with shadows. Needs a display:
//   LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1280x720x24" ./bench_render_crowd
// Arguments: people (0 or 30), detail (0 simple, 1 detailed).
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchMain.h"
#include "ContentRegistration.h"
#include "EngineRegistration.h"
#include "GameRegistration.h"
#include "app/Application.h"
#include "core/Runtime.h"
#include "people/Passengers.h"
#include "props/Station.h"
#include "render/Atmosphere.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/Renderer.h"
#include "store/SettingsStore.h"

namespace {

using namespace lark;

void BuildPlatform(Scene& scene, int people) {
  auto& sun = scene.CreateObject("Sun");
  sun.transform.SetLocalEulerAngles({-44.0f, -50.0f, 0.0f});
  auto& light = sun.AddComponent<Light>();
  light.type = LightType::Directional;
  light.intensity = 1.2f;
  light.shadows = true;
  Atmosphere::sun = &light;
  auto& world = scene.CreateObject("World");
  larkspur::content::PlatformStyle style;
  style.length = 60.0f;
  larkspur::content::PlatformParts parts = larkspur::content::AddPlatform(world, "Platform", style);
  if (people > 0)
    larkspur::content::people::AddPlatformCrowd(*parts.root, {style.width, style.length, style.height}, people, 7);
  auto& eye = scene.CreateObject("Camera");
  eye.tag = "MainCamera";
  eye.transform.SetPosition({-6.0f, 4.0f, -30.0f});
  eye.transform.LookAt({2.5f, 1.0f, 0.0f});
  eye.AddComponent<Camera>().farDistance = 500.0f;
}

void BM_CrowdFrame(benchmark::State& state) {
  Application* app = larkspur::bench::Window();
  if (!app) {
    state.SkipWithError("no display with OpenGL 3.3");
    return;
  }
  const int people = static_cast<int>(state.range(0));
  SettingsStore::SetString("PerformanceLevel", state.range(1) ? "Very High" : "Low");
  Runtime::Reset();
  Runtime::Get().RegisterScene({"CrowdBench", 90, "", [people](Scene& s) { BuildPlatform(s, people); }});
  if (!Runtime::Get().LoadScene("CrowdBench")) {
    state.SkipWithError("the bench scene did not load");
    return;
  }
  for (int i = 0; i < 3; ++i) app->RunFrame(1.0 / 60.0);
  for (auto _ : state) app->RunFrame(1.0 / 60.0);
  const RenderStats& s = Renderer::Get().lastFrameStats();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["triangles"] = static_cast<double>(s.triangles);
}

BENCHMARK(BM_CrowdFrame)
    ->Args({0, 0})
    ->Args({30, 0})
    ->Args({30, 1})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(4.0);

}  // namespace

int main(int argc, char** argv) {
  lark::RegisterEngineFolders();
  larkspur::RegisterGameFolders();
  larkspur::content::RegisterContentFolders();
  lark::SettingsStore::Open("/tmp/larkspur-bench-crowd");
  return larkspur::bench::Run(argc, argv);
}
