// Frame-loop cost of the engine core: components with an empty frame step, and running
// timed routines. Reported per component / per routine.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/Log.h"
#include "core/Runtime.h"

namespace {

struct Empty : lark::Component {
  void Update() override {}
};

struct Waiter : lark::Component {
  lark::Routine Loop() {
    for (;;) co_await lark::Wait(1000.0);  // waiting: checked every frame, not yet resumed
  }
  lark::Routine Ticker() {
    for (;;) co_await lark::NextFrame();  // resumed every frame
  }
};

void FrameWithEmptyComponents(benchmark::State& state) {
  lark::Log::SetEcho(false);
  lark::Runtime::Reset();
  auto& rt = lark::Runtime::Get();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) rt.CreateObject("C").AddComponent<Empty>();
  rt.Step(1.0 / 60);
  for (auto _ : state) rt.Step(1.0 / 60);
  state.counters["per_component"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(FrameWithEmptyComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The reference for the above: the same components' frame step called through a bare loop
// of virtual calls, with nothing checked.
void BareVirtualLoop(benchmark::State& state) {
  lark::Log::SetEcho(false);
  lark::Runtime::Reset();
  auto& rt = lark::Runtime::Get();
  const int n = static_cast<int>(state.range(0));
  std::vector<lark::Component*> all;
  for (int i = 0; i < n; ++i) all.push_back(&rt.CreateObject("C").AddComponent<Empty>());
  for (auto _ : state) {
    for (lark::Component* c : all) c->Update();
    benchmark::ClobberMemory();
  }
  state.counters["per_component"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BareVirtualLoop)->Arg(10000)->Unit(benchmark::kMicrosecond);

void FrameWithRoutines(benchmark::State& state) {
  lark::Log::SetEcho(false);
  lark::Runtime::Reset();
  auto& rt = lark::Runtime::Get();
  const int n = static_cast<int>(state.range(0));
  const bool resumed = state.range(1) != 0;
  for (int i = 0; i < n; ++i) {
    auto& w = rt.CreateObject("R").AddComponent<Waiter>();
    w.StartRoutine(resumed ? w.Ticker() : w.Loop());
  }
  rt.Step(1.0 / 60);
  for (auto _ : state) rt.Step(1.0 / 60);
  state.counters["per_routine"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetLabel(resumed ? "resumed every frame" : "waiting");
}
BENCHMARK(FrameWithRoutines)->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
