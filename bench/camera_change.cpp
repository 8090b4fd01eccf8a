// What a press of the camera button costs: FarmLand's frame at 1280x720 (quality 0, the
// outside view) beside the frame in which the camera changes, going round the whole cycle
// (cab, rear, ground, front, top, the three stations, outside). Needs a display:
//   LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1280x720x24" ./bench_camera_change
// "steady" runs plain frames; "change" times only the frames that switch the camera.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "BenchMain.h"
#include "ContentRegistration.h"
#include "EngineRegistration.h"
#include "GameRegistration.h"
#include "app/Application.h"
#include "camera/CameraController.h"
#include "core/Log.h"
#include "core/Runtime.h"
#include "render/Quality.h"
#include "store/SettingsStore.h"

namespace {

using namespace lark;

void BM_FarmLandCamera(benchmark::State& state) {
  Application* app = larkspur::bench::Window();
  if (!app) {
    state.SkipWithError("no display with OpenGL 3.3");
    return;
  }
  Log::SetEcho(false);
  Runtime::Reset();
  SettingsStore::SetInt("DrivingHintsShown", 1);
  if (!Runtime::Get().LoadScene("FarmLand")) {
    state.SkipWithError("FarmLand is not registered");
    return;
  }
  Quality::SetLevel(0);
  for (int i = 0; i < 10; ++i) app->RunFrame(1.0 / 60.0);
  auto* cameras = Runtime::Get().FindFirst<larkspur::CameraController>();
  const bool change = state.range(0) != 0;
  for (auto _ : state) {
    if (change) {
      cameras->ChangeCamera();
      app->RunFrame(1.0 / 60.0);
    } else {
      app->RunFrame(1.0 / 60.0);
    }
    // Each change is measured from a settled view, as a player presses the button.
    if (change) {
      state.PauseTiming();
      for (int i = 0; i < 3; ++i) app->RunFrame(1.0 / 60.0);
      state.ResumeTiming();
    }
  }
}

BENCHMARK(BM_FarmLandCamera)
    ->ArgName("change")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(6.0);

}  // namespace

int main(int argc, char** argv) {
  lark::RegisterEngineFolders();
  larkspur::RegisterGameFolders();
  larkspur::content::RegisterContentFolders();
  return larkspur::bench::Run(argc, argv);
}
