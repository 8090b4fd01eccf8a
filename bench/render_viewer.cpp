// Frames per second of the viewer scene (terrain, track, station, trees, train with smoke,
// shadows) at 1280x720 with the camera orbiting, per quality preset. Needs a display:
//   LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1280x720x24" ./bench_render_viewer
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchMain.h"
#include "ContentRegistration.h"
#include "EngineRegistration.h"
#include "GameRegistration.h"
#include "app/Application.h"
#include "core/Runtime.h"
#include "render/Quality.h"
#include "render/Renderer.h"

namespace {

using namespace lark;

void BM_ViewerFrame(benchmark::State& state) {
  Application* app = larkspur::bench::Window();
  if (!app) {
    state.SkipWithError("no display with OpenGL 3.3");
    return;
  }
  Runtime::Reset();
  if (!Runtime::Get().LoadScene("Viewer")) {
    state.SkipWithError("the Viewer scene is not registered");
    return;
  }
  Quality::SetLevel(static_cast<int>(state.range(0)));
  for (int i = 0; i < 3; ++i) app->RunFrame(1.0 / 60.0);
  for (auto _ : state) app->RunFrame(1.0 / 60.0);
  const RenderStats& s = Renderer::Get().lastFrameStats();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["triangles"] = static_cast<double>(s.triangles);
}

BENCHMARK(BM_ViewerFrame)->DenseRange(0, 4)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(8.0);

}  // namespace

int main(int argc, char** argv) {
  lark::RegisterEngineFolders();
  larkspur::RegisterGameFolders();
  larkspur::content::RegisterContentFolders();
  return larkspur::bench::Run(argc, argv);
}
