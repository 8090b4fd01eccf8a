/*
 * Turns HTTP requests into calls on the score service and its results or exceptions into JSON
 * answers. A request first spends a token of its address, then reaches its route; most routes go
 * on to check the credentials and spend a token of the player before the handler runs. Handlers
 * refuse by throwing, and a shared wrapper writes the error answer. The constructor sets up the
 * server and its routes, after which Bind must succeed before Run, and Stop ends Run from another
 * thread.
 */
#include "ServiceServer.h"

#include <httplib.h>

#include <charconv>

#include "RateLimiter.h"
#include "core/JsonText.h"

namespace larkspur::services {

using lark::services::BadRequest;
using lark::services::Identity;
using lark::services::ScoreEntry;
using lark::services::ServiceError;
using lark::services::Unauthorized;
using nlohmann::json;

// Defined here so that the header needs only a forward declaration. Both limiters are shared by
// all the serving threads and do their own locking.
struct ServiceServer::Limits {
  Limits(const ServerOptions& o) : perPlayer(o.playerRate, o.playerBurst), perAddress(o.addressRate, o.addressBurst) {}
  RateLimiter perPlayer;
  RateLimiter perAddress;
};

namespace {

constexpr const char* kJson = "application/json";
// The parentheses make the board name req.matches[1] in the handlers. A name of 65 characters, or
// one with other characters, matches no route and ends as a 404.
constexpr const char* kBoard = "/v1/boards/([A-Za-z0-9_.-]{1,64})";

// The body written here is never empty, which is how the server's error handler recognises an
// answer that is already complete.
void SendError(httplib::Response& res, int status, const std::string& code, const std::string& message) {
  res.status = status;
  // Messages may quote the client's bytes: invalid UTF-8 in them is replaced, never fatal.
  json body = {{"error", {{"code", code}, {"message", message}}}};
  res.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace), kJson);
}

void SendJson(httplib::Response& res, int status, const json& body) {
  res.status = status;
  res.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace), kJson);
}

json EntriesJson(const std::vector<ScoreEntry>& entries) {
  json list = json::array();
  for (const auto& e : entries) list.push_back({{"rank", e.rank}, {"playerName", e.playerName}, {"score", e.score}});
  return json{{"entries", list}};
}

// Throws unless the body parses as a JSON object, so handlers can look up fields by name without
// checking for arrays or plain values.
json Body(const httplib::Request& req) {
  json body;
  std::string error;
  if (lark::ReadJsonText(req.body, body, error) != lark::JsonFault::None)
    throw BadRequest("the body is not JSON: " + error);
  if (!body.is_object()) throw BadRequest("the body must be a JSON object");
  return body;
}

// A missing parameter gives the fallback, but one that is present must be a number from end to
// end: "12x", an empty value and a number too large for 64 bits are all refused.
std::int64_t QueryInt(const httplib::Request& req, const char* name, std::int64_t fallback) {
  if (!req.has_param(name)) return fallback;
  std::string text = req.get_param_value(name);
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size())
    throw BadRequest(std::string("'") + name + "' must be a whole number");
  return value;
}

// Only splits the header; whether the pair is valid is for Authenticate to say. The split is at
// the first colon, so "Bearer p1:ab:c" gives player "p1" and secret "ab:c". A missing header reads
// as empty and fails the scheme test.
Identity Credentials(const httplib::Request& req) {
  std::string header = req.get_header_value("Authorization");
  const std::string scheme = "Bearer ";
  if (header.rfind(scheme, 0) != 0) throw Unauthorized("sign in first: Authorization: Bearer PLAYER:SECRET");
  std::string token = header.substr(scheme.size());
  std::size_t colon = token.find(':');
  if (colon == std::string::npos) throw Unauthorized("the credentials must be PLAYER:SECRET");
  return {token.substr(0, colon), token.substr(colon + 1)};
}

}  // namespace

// limits_ is built from options_, not from the moved-out parameter, so options_ must stay declared
// before it in the class. Routes comes last because its handlers use the members set up here.
ServiceServer::ServiceServer(lark::services::ScoreService& service, ServerOptions options)
    : service_(service),
      options_(std::move(options)),
      server_(std::make_unique<httplib::Server>()),
      limits_(std::make_unique<Limits>(options_)) {
  int threads = options_.threads;
  // The thread count is copied into the lambda, since the server calls it later, when it starts to
  // serve.
  server_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
  server_->set_tcp_nodelay(true);
  server_->set_keep_alive_max_count(100000);
  server_->set_keep_alive_timeout(options_.timeoutSeconds);
  server_->set_read_timeout(options_.timeoutSeconds, 0);
  server_->set_write_timeout(options_.timeoutSeconds, 0);
  server_->set_payload_max_length(options_.maxBodyBytes);
  Routes();
}

// Defaulted here, where Limits and httplib::Server are complete types, as unique_ptr needs to
// delete them.
ServiceServer::~ServiceServer() = default;

// With port 0 the system chooses, and the caller learns the real port only from the return value.
int ServiceServer::Bind() {
  if (options_.port == 0) return server_->bind_to_any_port(options_.host);
  return server_->bind_to_port(options_.host, options_.port) ? options_.port : -1;
}

// Blocks the calling thread, and needs a successful Bind first.
bool ServiceServer::Run() { return server_->listen_after_bind(); }

void ServiceServer::Stop() { server_->stop(); }

// The handlers capture `this` and are kept by the server, so the object must stay at one address
// while it serves. Helper lambdas are captured by value because they outlive this call.
void ServiceServer::Routes() {
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
  // Every handler runs inside this guard: refusals become their status, anything else a 500.
  auto guard = [](Handler h) {
    return [h](const httplib::Request& req, httplib::Response& res) {
      try {
        h(req, res);
      } catch (const ServiceError& e) {
        SendError(res, e.status(), e.code(), e.what());
      } catch (const std::exception& e) {
        SendError(res, 500, "internal", std::string("internal failure: ") + e.what());
      }
    };
  };
  // An authenticated handler: checks the credentials and the player's rate first.
  auto authed = [this, guard](std::function<void(const Identity&, const httplib::Request&, httplib::Response&)> h) {
    return guard([this, h](const httplib::Request& req, httplib::Response& res) {
      Identity who = Credentials(req);
      service_.Authenticate(who.playerId, who.secret);
      if (!limits_->perPlayer.Allow(who.playerId))
        throw ServiceError(429, "rate_limited", "too many requests from this player; slow down");
      h(who, req, res);
    });
  };

  // Runs ahead of every route, so sign-up and the health checks, which have no player limit, still
  // count against the address. Returning Handled ends the request here.
  server_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    if (!limits_->perAddress.Allow(req.remote_addr)) {
      SendError(res, 429, "rate_limited", "too many requests from this address; slow down");
      res.set_header("Retry-After", "1");
      return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });
  // Called for error statuses, including those the handlers set themselves. A body means the
  // answer was already written; only errors raised by the HTTP library, such as an unknown path,
  // get one here.
  server_->set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (!res.body.empty()) return;
    switch (res.status) {
      case 404: SendError(res, 404, "not_found", "no such endpoint"); break;
      case 413: SendError(res, 413, "payload_too_large", "the request body is too large"); break;
      case 400: SendError(res, 400, "bad_request", "the request is malformed"); break;
      default: SendError(res, res.status, "http_" + std::to_string(res.status), std::string("the request failed"));
    }
  });
  // Last resort for what the guard does not catch, such as a thrown value that is not a
  // std::exception.
  server_->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    SendError(res, 500, "internal", "internal failure");
  });

  // Answers without touching the store, so it tells that the process serves; /v1/ready also asks
  // whether the store answers.
  server_->Get("/v1/health", guard([](const httplib::Request&, httplib::Response& res) {
                 SendJson(res, 200, {{"status", "ok"}});
               }));
  server_->Get("/v1/ready", guard([this](const httplib::Request&, httplib::Response& res) {
                 if (!service_.IsReady()) throw lark::services::Unavailable("the score store does not answer");
                 SendJson(res, 200, {{"status", "ready"}});
               }));
  // Needs no credentials, since this is where a player gets them; the answer carries the secret to
  // use from then on.
  server_->Post("/v1/players", guard([this](const httplib::Request&, httplib::Response& res) {
                  Identity id = service_.SignUp();
                  SendJson(res, 201, {{"playerId", id.playerId}, {"secret", id.secret}});
                }));
  server_->Get("/v1/players/me", authed([this](const Identity& who, const httplib::Request&, httplib::Response& res) {
                 SendJson(res, 200, {{"playerId", who.playerId}, {"name", service_.PlayerName(who.playerId, false)}});
               }));
  server_->Get("/v1/players/me/name",
               authed([this](const Identity& who, const httplib::Request& req, httplib::Response& res) {
                 // Absent means "false", and anything but the two exact lower-case words is
                 // refused.
                 std::string generate = req.has_param("generate") ? req.get_param_value("generate") : "false";
                 if (generate != "true" && generate != "false") throw BadRequest("'generate' must be true or false");
                 SendJson(res, 200, {{"name", service_.PlayerName(who.playerId, generate == "true")}});
               }));
  server_->Put("/v1/players/me/name",
               authed([this](const Identity& who, const httplib::Request& req, httplib::Response& res) {
                 json body = Body(req);
                 // The presence test comes first, so the lookup after it never meets a missing
                 // key.
                 if (!body.contains("name") || !body["name"].is_string())
                   throw BadRequest("the body needs a text \"name\"");
                 SendJson(res, 200, {{"name", service_.Rename(who.playerId, body["name"].get<std::string>())}});
               }));
  server_->Post(std::string(kBoard) + "/scores",
                authed([this](const Identity& who, const httplib::Request& req, httplib::Response& res) {
                  json body = Body(req);
                  // Whole numbers and fractions both pass; 1200 is read as 1200.0. The answer
                  // holds the score Submit returns, which need not be the one sent.
                  if (!body.contains("score") || !body["score"].is_number())
                    throw BadRequest("the body needs a number \"score\"");
                  double kept = service_.Submit(who.playerId, req.matches[1], body["score"].get<double>());
                  SendJson(res, 200, {{"score", kept}});
                }));
  server_->Get(std::string(kBoard) + "/range",
               authed([this](const Identity& who, const httplib::Request& req, httplib::Response& res) {
                 std::int64_t limit = QueryInt(req, "limit", 5);
                 // Checked while still 64 bits wide. Cast first, a limit of 4294967297 would
                 // shrink to 1 and pass.
                 if (limit < 0 || limit > lark::services::ServiceLimits::kMaxRangeLimit)
                   throw BadRequest("the range limit must be 0 to " +
                                    std::to_string(lark::services::ServiceLimits::kMaxRangeLimit));
                 SendJson(res, 200, EntriesJson(service_.Range(who.playerId, req.matches[1], static_cast<int>(limit))));
               }));
  server_->Get(std::string(kBoard) + "/scores",
               authed([this](const Identity&, const httplib::Request& req, httplib::Response& res) {
                 std::int64_t offset = QueryInt(req, "offset", 0);
                 std::int64_t limit = QueryInt(req, "limit", 11);
                 // A page must ask for at least one entry, whereas the range above also accepts 0.
                 if (limit < 1 || limit > lark::services::ServiceLimits::kMaxPageLimit)
                   throw BadRequest("the page limit must be 1 to " +
                                    std::to_string(lark::services::ServiceLimits::kMaxPageLimit));
                 SendJson(res, 200, EntriesJson(service_.Page(req.matches[1], offset, static_cast<int>(limit))));
               }));
  server_->Post("/v1/events", authed([this](const Identity& who, const httplib::Request& req, httplib::Response& res) {
                  json body = Body(req);
                  if (!body.contains("name") || !body["name"].is_string())
                    throw BadRequest("the body needs a text \"name\"");
                  service_.RecordEvent(who.playerId, body["name"].get<std::string>());
                  // Sent after RecordEvent returns, so an exception from it becomes an error
                  // answer instead of a 202.
                  SendJson(res, 202, {{"accepted", true}});
                }));
}

}  // namespace larkspur::services
