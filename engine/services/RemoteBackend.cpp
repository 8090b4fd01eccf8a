// The backend that talks HTTP/JSON to a larkspur-services.
#include <httplib.h>

#include <mutex>

#include "core/JsonText.h"
#include "services/ServicesBackend.h"

namespace lark::services {

namespace {

using nlohmann::json;

// Keeps a string inside one path segment: letters, digits and - _ . ~ pass, and other bytes become
// % and two hex digits. Board id "a/b c" becomes "a%2Fb%20c", so its slash can't split the path.
std::string Encode(const std::string& s) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += digits[c >> 4];
      out += digits[c & 15];
    }
  }
  return out;
}

std::vector<ScoreEntry> Entries(const json& body) {
  std::vector<ScoreEntry> out;
  // contains comes first because [] on a const json with a missing key is undefined behaviour. An
  // empty array is fine and gives no rows.
  if (!body.contains("entries") || !body["entries"].is_array())
    throw ServiceError(502, "bad_reply", "the game services sent no entries");
  for (const auto& e : body["entries"]) {
    // One bad row rejects the whole reply. The rank must be a JSON integer, so 3.0 is refused,
    // while a score may be written as 3 or 3.5.
    if (!e.is_object() || !e.contains("rank") || !e["rank"].is_number_integer() || !e.contains("playerName") ||
        !e["playerName"].is_string() || !e.contains("score") || !e["score"].is_number())
      throw ServiceError(502, "bad_reply", "the game services sent a malformed entry");
    out.push_back({e["rank"].get<std::int64_t>(), e["playerName"].get<std::string>(), e["score"].get<double>()});
  }
  return out;
}

class RemoteBackend : public ServicesBackend {
 public:
  // client_ is built from the member address_, not the parameter, which has been moved from by
  // then. That works because address_ is declared before client_; keep that order.
  explicit RemoteBackend(std::string address) : address_(std::move(address)), client_(address_) {
    // Each limit is given as seconds and microseconds. Calls block their thread, so a silent
    // server must not hold one without a limit.
    client_.set_connection_timeout(3, 0);
    client_.set_read_timeout(5, 0);
    client_.set_write_timeout(5, 0);
    client_.set_keep_alive(true);
    client_.set_tcp_nodelay(true);
  }
  std::string IdentityKeyPrefix() const override { return "OnlinePlayer"; }

  void Start() override {
    if (!client_.is_valid()) throw Unavailable("the game services address '" + address_ + "' is not usable");
  }
  Identity SignIn(const Identity& known) override {
    if (!known.IsEmpty()) {
      try {
        Call("GET", "/v1/players/me", nullptr, &known);
        return known;
      } catch (const ServiceError& e) {
        // Only 401 means the server rejected the known identity, and it falls through to sign-up.
        // Other failures, such as the 503 for no answer, are rethrown so an outage doesn't replace
        // the player with a new one.
        if (e.status() != 401) throw;
      }
    }
    json reply = Call("POST", "/v1/players", nullptr, nullptr);
    if (!reply.contains("playerId") || !reply["playerId"].is_string() || !reply.contains("secret") ||
        !reply["secret"].is_string())
      throw ServiceError(502, "bad_reply", "the game services sent no identity");
    return {reply["playerId"].get<std::string>(), reply["secret"].get<std::string>()};
  }
  std::string PlayerName(const Identity& who, bool generate) override {
    json reply =
        Call("GET", std::string("/v1/players/me/name?generate=") + (generate ? "true" : "false"), nullptr, &who);
    return Text(reply, "name");
  }
  std::string Rename(const Identity& who, const std::string& name) override {
    json body = {{"name", name}};
    return Text(Call("PUT", "/v1/players/me/name", &body, &who), "name");
  }
  void AddScore(const Identity& who, const std::string& board, double score) override {
    json body = {{"score", score}};
    Call("POST", "/v1/boards/" + Encode(board) + "/scores", &body, &who);
  }
  std::vector<ScoreEntry> Range(const Identity& who, const std::string& board, int limit) override {
    return Entries(Call("GET", "/v1/boards/" + Encode(board) + "/range?limit=" + std::to_string(limit), nullptr, &who));
  }
  std::vector<ScoreEntry> Page(const Identity& who, const std::string& board, std::int64_t offset, int limit) override {
    return Entries(Call(
        "GET",
        "/v1/boards/" + Encode(board) + "/scores?offset=" + std::to_string(offset) + "&limit=" + std::to_string(limit),
        nullptr, &who));
  }
  void RecordEvent(const Identity& who, const std::string& name) override {
    json body = {{"name", name}};
    Call("POST", "/v1/events", &body, &who);
  }

 private:
  static std::string Text(const json& reply, const char* field) {
    if (!reply.contains(field) || !reply[field].is_string())
      throw ServiceError(502, "bad_reply", std::string("the game services sent no ") + field);
    return reply[field].get<std::string>();
  }

  // Sends one request and returns its JSON object, or throws ServiceError: 503 when no response
  // came, the server's own status from 400 up, 502 for a reply that isn't an object. body and who
  // may be null.
  json Call(const std::string& method, const std::string& path, const json* body, const Identity* who) {
    httplib::Headers headers;
    if (who) headers.emplace("Authorization", "Bearer " + who->playerId + ":" + who->secret);
    std::string text = body ? body->dump() : std::string();
    // The one client is shared, so the mutex covers just the exchange; parsing below works on this
    // call's own response.
    std::unique_lock lock(mutex_);
    httplib::Result res = method == "GET"   ? client_.Get(path, headers)
                          : method == "PUT" ? client_.Put(path, headers, text, "application/json")
                                            : client_.Post(path, headers, text, "application/json");
    lock.unlock();
    if (!res)
      throw Unavailable("the game services at " + address_ + " did not answer (" + httplib::to_string(res.error()) +
                        ")");
    json reply;
    std::string error;
    // Parsing comes before the status check because an error reply may carry a JSON message; a
    // parse failure is fatal only for a status below 400.
    bool parsed = ReadJsonText(res->body, reply, error) == JsonFault::None;
    if (res->status >= 400) {
      // These defaults stand when the error body isn't in the expected form: an HTML page with
      // status 502 gives code "http_502". Message and code are replaced separately.
      std::string message = "the game services refused the request (HTTP " + std::to_string(res->status) + ")";
      std::string code = "http_" + std::to_string(res->status);
      if (parsed && reply.is_object() && reply.contains("error") && reply["error"].is_object()) {
        const json& e = reply["error"];
        if (e.contains("message") && e["message"].is_string()) message = e["message"].get<std::string>();
        if (e.contains("code") && e["code"].is_string()) code = e["code"].get<std::string>();
      }
      throw ServiceError(res->status, code, message);
    }
    // AddScore and RecordEvent ignore the returned value, yet a success with an empty body still
    // fails here.
    if (!parsed || !reply.is_object()) throw ServiceError(502, "bad_reply", "the game services sent no JSON object");
    return reply;
  }

  std::string address_;
  std::mutex mutex_;
  httplib::Client client_;
};

}  // namespace

std::unique_ptr<ServicesBackend> MakeRemoteBackend(const std::string& address) {
  return std::make_unique<RemoteBackend>(address);
}

}  // namespace lark::services
