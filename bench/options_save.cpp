// What the options screen's per-frame write and save costs: the eleven options written every
// frame and the store saved, over a store that holds a played game's keys. Unchanged values
// write nothing; a changed one writes one row.
//
//   bench_options_save
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/Log.h"
#include "store/SettingsStore.h"

namespace {

namespace fs = std::filesystem;
using lark::SettingsStore;

const char* const kTexts[] = {"CrashesEnabled", "Leaderboards", "StartStopped", "RealSpeed",
                              "OppositeTrain",  "Metric",       "Slider",       "CameraAvoidance"};

struct Store {
  fs::path dir = fs::temp_directory_path() / ("lark-bench-options-" + std::to_string(::getpid()));
  Store() {
    lark::Log::SetEcho(false);
    fs::remove_all(dir);
    SettingsStore::Open(dir.string());
    // A played game: achievements, engine statistics, a creative layout.
    for (int i = 0; i < 3000; ++i) SettingsStore::SetString("ACDriven" + std::to_string(i), "True");
    SettingsStore::Save();
  }
  ~Store() {
    SettingsStore::Close();
    fs::remove_all(dir);
  }
};

void OptionsFrame(bool metric) {
  for (const char* k : kTexts) SettingsStore::SetString(k, "True");
  SettingsStore::SetString("Metric", metric ? "True" : "False");
  SettingsStore::SetString("PerformanceLevelString", "Medium");
  SettingsStore::SetString("PerformanceLevel", "Medium");
  SettingsStore::SetString("Lang", "en");
  SettingsStore::SetInt("NewInterface", 1);
  SettingsStore::Save();
}

void BM_OptionsFrameUnchanged(benchmark::State& state) {
  Store store;
  OptionsFrame(true);
  for (auto _ : state) OptionsFrame(true);
}
BENCHMARK(BM_OptionsFrameUnchanged)->Unit(benchmark::kMicrosecond);

void BM_OptionsFrameOneChange(benchmark::State& state) {
  Store store;
  bool metric = true;
  for (auto _ : state) OptionsFrame(metric = !metric);
}
BENCHMARK(BM_OptionsFrameOneChange)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
