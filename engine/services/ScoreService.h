#pragma once
// The game-services logic that the server program and the game's embedded backend share:
// anonymous sign-up, secrets checked against their hash, best-score submission within a
// board's range, the range around a player, pages, names and analytics events. It holds no
// transport; every refusal is a ServiceError with its HTTP status. Safe from many threads.
#include <cstdint>
#include <memory>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "services/ScoreStorage.h"
#include "services/ServiceTypes.h"

namespace lark::services {

struct ServiceLimits {
  static constexpr int kMaxRangeLimit = 25;  // entries each side of the player
  static constexpr int kMaxPageLimit = 100;  // entries a page
  static constexpr std::int64_t kMaxOffset = 1'000'000'000;
  static constexpr std::size_t kMaxNameChars = 24;  // code points
  static constexpr std::size_t kMaxEventBytes = 200;
  static constexpr std::size_t kSecretBytes = 16;  // 128 bits
  static constexpr std::size_t kPlayerIdBytes = 16;
};

class ScoreService {
 public:
  ScoreService(std::unique_ptr<ScoreStorage> storage, std::vector<Board> boards);

  // A new anonymous player; the secret is returned once and kept only as its hash.
  Identity SignUp();
  // Throws Unauthorized unless the id is known and the secret matches.
  void Authenticate(const std::string& playerId, const std::string& secret);
  // The player's name; with `generate`, a player without one gets a generated name, kept.
  std::string PlayerName(const std::string& playerId, bool generate);
  // Checks and keeps a new name; returns it as kept (spaces around it trimmed).
  std::string Rename(const std::string& playerId, const std::string& name);
  // Keeps the better of the player's score and this one; returns the kept score.
  double Submit(const std::string& playerId, const std::string& board, double score);
  // The player's entry with up to `limit` entries above and below it; empty when the player
  // has no entry on the board.
  std::vector<ScoreEntry> Range(const std::string& playerId, const std::string& board, int limit);
  std::vector<ScoreEntry> Page(const std::string& board, std::int64_t offset, int limit);
  void RecordEvent(const std::string& playerId, const std::string& name);
  bool IsReady();

  const std::vector<Board>& boards() const { return boards_; }

 private:
  const Board& FindBoard(const std::string& id) const;

  std::unique_ptr<ScoreStorage> storage_;
  std::vector<Board> boards_;
  // Secret hashes of players seen recently: a secret never changes, so a request of a known
  // player is checked without asking the storage.
  std::shared_mutex knownMutex_;
  std::unordered_map<std::string, std::string> known_;
};

// Checks a player's name: valid UTF-8, no control characters, 1 to kMaxNameChars code points
// after trimming spaces. Returns the trimmed name or throws BadRequest saying what is wrong.
std::string CheckedName(const std::string& name);

}  // namespace lark::services
