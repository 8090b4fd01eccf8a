#pragma once
// The end of a benchmark program's main, after it registered what its benchmarks use:
//   int main(int argc, char** argv) { lark::RegisterPhysics(); return larkspur::bench::Run(argc, argv); }
#include <benchmark/benchmark.h>

#include <memory>

#include "app/Application.h"

namespace larkspur::bench {

// The benchmarks' one window: 1280x720, no vsync, fixed size, opened on first use and kept for
// the whole run; null without a display with OpenGL 3.3.
inline lark::Application* Window() {
  static std::unique_ptr<lark::Application> app = [] {
    lark::ApplicationOptions o;
    o.headless = false;
    o.width = 1280;
    o.height = 720;
    o.vsync = false;
    o.resizable = false;
    auto a = std::make_unique<lark::Application>(o);
    if (!a->Open()) a.reset();
    return a;
  }();
  return app.get();
}

inline int Run(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace larkspur::bench
