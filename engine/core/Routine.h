#pragma once
// Timed routines: C++20 coroutines resumed by the runtime between frames, on game time.
//
//   lark::Routine SlowDown() {
//     while (speed > 0) { co_await lark::Wait(0.2f); --speed; }
//   }
//   StartRoutine(SlowDown());
//
// A routine runs synchronously up to its first co_await when it is started.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

namespace lark {

enum class WaitKind { None, Seconds, Frames, Until };

class Routine {
 public:
  struct promise_type {
    WaitKind kind = WaitKind::None;
    double wakeTime = 0.0;
    int frames = 0;
    std::function<bool()> until;
    bool realtime = false;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  Handle Release() {
    Handle h = h_;
    h_ = nullptr;
    return h;
  }

 private:
  Handle h_ = nullptr;
};

// Seconds of game time (scaled by the time scale).
struct Wait {
  explicit Wait(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Seconds of real time, unaffected by the time scale.
struct WaitRealtime {
  explicit WaitRealtime(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Resumes in the next frame's routine pass (or after n frames).
struct NextFrame {
  explicit NextFrame(int n = 1) : frames(n) {}
  int frames;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Resumes in the first routine pass in which the condition holds.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h) noexcept {
    h.promise().kind = WaitKind::Until;
    h.promise().until = std::move(condition);
  }
  void await_resume() const noexcept {}
};

// Identifies one started routine; reads as finished once it ended or was stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<bool> running) : running_(std::move(running)) {}
  bool running() const { return running_ && *running_; }

 private:
  friend class Runtime;
  std::shared_ptr<bool> running_;
};

}  // namespace lark
