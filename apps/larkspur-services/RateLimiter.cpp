#include "RateLimiter.h"

#include <algorithm>

namespace larkspur::services {

bool RateLimiter::Allow(const std::string& key) {
  if (rate_ <= 0) return true;
  auto now = std::chrono::steady_clock::now();
  std::lock_guard lock(mutex_);
  // Full buckets carry no information: drop them when the table grows, so a flood of
  // addresses cannot grow it without end.
  if (buckets_.size() > 100000) {
    std::erase_if(buckets_, [&](const auto& kv) {
      double t = kv.second.tokens + std::chrono::duration<double>(now - kv.second.last).count() * rate_;
      return t >= burst_;
    });
  }
  auto [it, fresh] = buckets_.try_emplace(key, Bucket{burst_, now});
  Bucket& b = it->second;
  if (!fresh) {
    b.tokens = std::min(burst_, b.tokens + std::chrono::duration<double>(now - b.last).count() * rate_);
    b.last = now;
  }
  if (b.tokens < 1.0) return false;
  b.tokens -= 1.0;
  return true;
}

}  // namespace larkspur::services
