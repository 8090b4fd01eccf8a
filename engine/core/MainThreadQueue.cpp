#include "core/MainThreadQueue.h"

#include "core/Log.h"

namespace lark {

MainThreadQueue& MainThreadQueue::Get() {
  static MainThreadQueue q;
  return q;
}

void MainThreadQueue::Post(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  work_.push_back(std::move(work));
}

void MainThreadQueue::RunPending() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(work_);
  }
  for (auto& w : batch) Guarded("Exception in posted work: ", w);
}

std::size_t MainThreadQueue::pending() const {
  std::lock_guard lock(mutex_);
  return work_.size();
}

}  // namespace lark
