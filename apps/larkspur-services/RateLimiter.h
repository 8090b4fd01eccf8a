#pragma once
// Token buckets by key (a player id, an address): `rate` requests a second on average, bursts
// up to `burst`. A rate of 0 lets everything through. Safe from many threads.
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace larkspur::services {

class RateLimiter {
 public:
  RateLimiter(double rate, double burst) : rate_(rate), burst_(burst) {}
  // Takes one token for `key`; false when its bucket is empty.
  bool Allow(const std::string& key);

 private:
  struct Bucket {
    double tokens;
    std::chrono::steady_clock::time_point last;
  };
  double rate_;
  double burst_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace larkspur::services
