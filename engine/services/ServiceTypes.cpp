/*
 * Builds the service's common errors and loads its leaderboard definitions. ReadBoards reads the
 * whole file, parses it and checks each board before returning the list, so one bad entry means no
 * boards at all.
 */
#include "services/ServiceTypes.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "core/JsonText.h"
#include "core/Paths.h"

namespace lark::services {

// These helpers return the error and don't throw it, so callers write the throw. The status
// matters: RemoteBackend's SignIn signs up anew on 401 alone.
ServiceError BadRequest(const std::string& message) { return ServiceError(400, "bad_request", message); }
ServiceError Unauthorized(const std::string& message) { return ServiceError(401, "unauthorized", message); }
ServiceError NotFound(const std::string& message) { return ServiceError(404, "not_found", message); }
ServiceError Unavailable(const std::string& message) { return ServiceError(503, "unavailable", message); }

std::vector<Board> ReadBoards(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw ServiceError(500, "config", path + ": cannot read the boards file");
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json doc;
  std::string error;
  if (ReadJsonText(text.str(), doc, error) != JsonFault::None) throw ServiceError(500, "config", path + ": " + error);
  // An empty boards array passes and gives an empty list.
  if (!doc.is_object() || !doc.contains("boards") || !doc["boards"].is_array())
    throw ServiceError(500, "config", path + ": expected {\"boards\": [...]}");
  std::vector<Board> boards;
  for (const auto& b : doc["boards"]) {
    if (!b.is_object() || !b.contains("id") || !b["id"].is_string() || !b.contains("min") || !b["min"].is_number() ||
        !b.contains("max") || !b["max"].is_number())
      throw ServiceError(500, "config", path + ": each board needs a text \"id\" and numbers \"min\" and \"max\"");
    Board board{b["id"].get<std::string>(), b["min"].get<double>(), b["max"].get<double>()};
    // The negated test would also refuse a NaN bound. min equal to max is allowed and leaves one
    // valid score.
    if (board.id.empty() || !(board.minScore <= board.maxScore))
      throw ServiceError(500, "config", path + ": board '" + board.id + "' has an empty id or min above max");
    boards.push_back(board);
  }
  return boards;
}

std::string DefaultBoardsPath() { return AssetPath("services/boards.json"); }

}  // namespace lark::services
