#pragma once
// Scores in Redis, so any number of service instances share one store: a hash per player
// ("lark:p:<id>": h = secret hash, n = name), a sorted set per board ("lark:b:<board>", member
// the player id, score the negated best score, so ascending order is best first and ties go by
// player id) and a capped stream of analytics events ("lark:events"). A Redis that does not
// answer makes every call a ServiceError 503 until it answers again.
#include <mutex>
#include <string>
#include <vector>

#include "services/ScoreStorage.h"

struct redisContext;

namespace larkspur::services {

class RedisScoreStorage : public lark::services::ScoreStorage {
 public:
  RedisScoreStorage(std::string host, int port);
  ~RedisScoreStorage() override;

  void AddPlayer(const std::string& id, const std::string& secretHash) override;
  std::optional<lark::services::StoredPlayer> FindPlayer(const std::string& id) override;
  void SetName(const std::string& id, const std::string& name) override;
  double KeepBest(const std::string& board, const std::string& id, double score) override;
  std::optional<std::int64_t> RankOf(const std::string& board, const std::string& id) override;
  std::vector<lark::services::ScoreEntry> Slice(const std::string& board, std::int64_t offset, int limit) override;
  void AddEvent(const std::string& id, const std::string& name) override;
  bool IsReady() override;

 private:
  friend class RedisLease;
  redisContext* Acquire();
  void Release(redisContext* c, bool healthy);

  std::string host_;
  int port_;
  std::mutex mutex_;
  std::vector<redisContext*> idle_;
};

}  // namespace larkspur::services
