#pragma once
// Work posted from other threads (network replies) runs on the main thread between frames.
#include <functional>
#include <mutex>
#include <vector>

namespace lark {

class MainThreadQueue {
 public:
  static MainThreadQueue& Get();
  void Post(std::function<void()> work);
  // Runs everything posted so far; work posted while running waits for the next call.
  void RunPending();
  std::size_t pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> work_;
};

}  // namespace lark
