#pragma once
// Plain types shared by the score service, its storages and the game's client.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace lark::services {

// A refused or failed service call: an HTTP status, a short machine code ("bad_request") and a
// sentence for people. The server sends it as {"error": {"code": ..., "message": ...}}.
class ServiceError : public std::runtime_error {
 public:
  ServiceError(int status, std::string code, const std::string& message)
      : std::runtime_error(message), status_(status), code_(std::move(code)) {}
  int status() const { return status_; }
  const std::string& code() const { return code_; }

 private:
  int status_;
  std::string code_;
};

ServiceError BadRequest(const std::string& message);
ServiceError Unauthorized(const std::string& message);
ServiceError NotFound(const std::string& message);
ServiceError Unavailable(const std::string& message);

// One row of a leaderboard: 0-based rank, the player's shown name, the kept score.
struct ScoreEntry {
  std::int64_t rank = 0;
  std::string playerName;
  double score = 0.0;
  bool operator==(const ScoreEntry&) const = default;
};

// An anonymous player: the id is public, the secret only the device and (hashed) the server know.
struct Identity {
  std::string playerId;
  std::string secret;
  bool IsEmpty() const { return playerId.empty() || secret.empty(); }
};

// A leaderboard the service accepts, with the range of scores it takes (whole numbers or not).
struct Board {
  std::string id;
  double minScore = 0.0;
  double maxScore = 0.0;
};

// The boards of a service: read from a JSON file {"boards": [{"id": ..., "min": ..., "max": ...}]}.
// A bad file is one ServiceError naming the file and what is wrong.
std::vector<Board> ReadBoards(const std::string& path);
// data/services/boards.json of the shipped data.
std::string DefaultBoardsPath();

}  // namespace lark::services
