#pragma once
// Where the score service keeps players and scores. Implementations are safe to call from
// many threads at once. A storage that cannot reach its data throws ServiceError 503.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/ServiceTypes.h"

namespace lark::services {

struct StoredPlayer {
  std::string secretHash;
  std::string name;  // empty until the player has one
};

class ScoreStorage {
 public:
  virtual ~ScoreStorage() = default;
  virtual void AddPlayer(const std::string& id, const std::string& secretHash) = 0;
  virtual std::optional<StoredPlayer> FindPlayer(const std::string& id) = 0;
  virtual void SetName(const std::string& id, const std::string& name) = 0;
  // Keeps the higher of the stored score and `score`; returns the score kept. Durable on return.
  virtual double KeepBest(const std::string& board, const std::string& id, double score) = 0;
  // 0-based rank of the player's entry: higher scores first, equal scores by player id.
  virtual std::optional<std::int64_t> RankOf(const std::string& board, const std::string& id) = 0;
  // Entries from rank `offset` on, at most `limit`, with their ranks and names.
  virtual std::vector<ScoreEntry> Slice(const std::string& board, std::int64_t offset, int limit) = 0;
  virtual void AddEvent(const std::string& id, const std::string& name) = 0;
  // Whether the storage answers now (the readiness check).
  virtual bool IsReady() = 0;
};

}  // namespace lark::services
