// A forest of 5,000 trees (one shared mesh and material) and 50 individual meshes with a
// shadow-casting sun: frames per second and draw calls, with instancing on and off.
// Arguments: quality preset, window width (height = width * 9 / 16). The small window
// shows the cost of the draw calls themselves, the large one that of filling pixels.
// Needs a display with OpenGL (xvfb-run; Mesa's llvmpipe counts).
//   LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1280x720x24" ./bench_render_instancing
#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <random>

#include "BenchMain.h"
#include "EngineRegistration.h"
#include "app/Application.h"
#include "core/Runtime.h"
#include "render/Atmosphere.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/MeshBuilder.h"
#include "render/MeshRenderer.h"
#include "render/Quality.h"
#include "render/Renderer.h"

namespace {

using namespace lark;

void BuildForest() {
  Runtime::Reset();
  Atmosphere::Reset();
  Atmosphere::fog = true;
  Atmosphere::fogStart = 150;
  Atmosphere::fogEnd = 600;
  auto& rt = Runtime::Get();
  auto& ground = rt.CreateObject("Ground").AddComponent<MeshRenderer>();
  ground.mesh = MeshBuilder::Plane({800, 800}, 8, 8);
  ground.SetMaterial(Material::Lit({0.30f, 0.45f, 0.20f, 1}));
  auto tree = MeshBuilder::Combine(
      {{MeshBuilder::Cylinder(0.25f, 2.0f, 7, {0.4f, 0.3f, 0.2f, 1}), glm::translate(glm::mat4(1), {0, 1, 0})},
       {MeshBuilder::Cone(2.0f, 4.0f, 9, {0.2f, 0.4f, 0.2f, 1}), glm::translate(glm::mat4(1), {0, 4, 0})}});
  auto leaves = Material::Lit();
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(-300.0f, 300.0f);
  for (int i = 0; i < 5000; ++i) {
    auto& t = rt.CreateObject("Tree");
    t.transform.SetPosition({u(rng), 0, u(rng) - 150.0f});
    auto& r = t.AddComponent<MeshRenderer>();
    r.mesh = tree;
    r.SetMaterial(leaves);
  }
  // Fifty objects that each have their own mesh and material.
  for (int i = 0; i < 50; ++i) {
    auto& g = rt.CreateObject("Prop");
    g.transform.SetPosition({(i % 10) * 6.0f - 27.0f, 1.0f, -20.0f - (i / 10) * 6.0f});
    auto& r = g.AddComponent<MeshRenderer>();
    r.mesh = i % 2 ? MeshBuilder::Box({2, 2, 2}) : MeshBuilder::Sphere(1.2f, 16, 10);
    r.SetMaterial(Material::Lit({0.3f + 0.014f * i, 0.3f, 0.8f - 0.01f * i, 1}));
  }
  auto& sun = rt.CreateObject("Sun");
  sun.transform.LookAt({0.5f, -1.0f, 0.3f});
  auto& l = sun.AddComponent<Light>();
  l.type = LightType::Directional;
  l.shadows = true;
  auto& camObj = rt.CreateObject("Camera");
  camObj.tag = "MainCamera";
  auto& cam = camObj.AddComponent<Camera>();
  cam.farDistance = 700;
  camObj.transform.SetPosition({0, 40, 60});
  camObj.transform.LookAt({0, 0, -120});
}

void Frames(benchmark::State& state, bool instancing) {
  Application* app = larkspur::bench::Window();
  if (!app) {
    state.SkipWithError("no display with OpenGL 3.3");
    return;
  }
  BuildForest();
  Quality::SetLevel(static_cast<int>(state.range(0)));
  int width = static_cast<int>(state.range(1));
  app->SetWindowSize(width, width * 9 / 16);
  Renderer::Get().SetInstancingEnabled(instancing);
  app->RunFrame(1.0 / 60.0);  // uploads
  for (auto _ : state) app->RunFrame(1.0 / 60.0);
  const RenderStats& s = Renderer::Get().lastFrameStats();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["visible"] = s.visibleRenderers;
  state.counters["triangles"] = static_cast<double>(s.triangles);
  Renderer::Get().SetInstancingEnabled(true);
}

void BM_ForestInstanced(benchmark::State& state) { Frames(state, true); }
void BM_ForestOneCallPerObject(benchmark::State& state) { Frames(state, false); }

BENCHMARK(BM_ForestInstanced)
    ->Args({2, 1280})
    ->Args({0, 1280})
    ->Args({0, 320})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(5.0);
BENCHMARK(BM_ForestOneCallPerObject)
    ->Args({2, 1280})
    ->Args({0, 1280})
    ->Args({0, 320})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(5.0);

}  // namespace

int main(int argc, char** argv) {
  lark::RegisterEngineFolders();
  return larkspur::bench::Run(argc, argv);
}
