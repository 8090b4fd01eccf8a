/*
 * Keeps players, best scores and analytics events in Redis through a pool of hiredis connections.
 * Each storage method borrows a connection with a RedisLease, sends its commands, reads the
 * replies and gives the connection back when the lease is destroyed. A mutex guards only the list
 * of idle connections, so separate threads talk to Redis at the same time, each on its own
 * connection. Failures leave as ServiceError exceptions, and a connection that failed is closed
 * instead of pooled.
 */
#include "RedisScoreStorage.h"

#include <hiredis/hiredis.h>

#include <cstdlib>
#include <memory>

namespace larkspur::services {

using lark::services::ScoreEntry;
using lark::services::ServiceError;
using lark::services::StoredPlayer;
using lark::services::Unavailable;

namespace {

struct ReplyFree {
  void operator()(redisReply* r) const { freeReplyObject(r); }
};
using ReplyPtr = std::unique_ptr<redisReply, ReplyFree>;

std::string PlayerKey(const std::string& id) { return "lark:p:" + id; }
std::string BoardKey(const std::string& board) { return "lark:b:" + board; }

// Any reply that is not a string, such as the nil for a missing field, becomes "".
std::string Str(const redisReply* r) { return r && r->type == REDIS_REPLY_STRING ? std::string(r->str, r->len) : ""; }

// Seventeen significant digits are enough for a double to survive the trip to text and back
// unchanged; 0.1 is sent as 0.10000000000000001.
std::string Num(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

}  // namespace

// One connection borrowed from the pool for a few commands; a connection that failed is closed
// instead of going back.
class RedisLease {
 public:
  // If Acquire throws, the lease was never built, so its destructor does not run and there is
  // nothing to release.
  explicit RedisLease(RedisScoreStorage& s) : storage_(s), c_(s.Acquire()) {}
  ~RedisLease() { storage_.Release(c_, healthy_); }
  // One command and its reply. The reply owns its memory, so it may outlive the temporary lease
  // that most callers use.
  ReplyPtr Run(const std::vector<std::string>& args) {
    Append(args);
    return Take();
  }
  // Queues a command without waiting for its answer. Each Append needs one Take, in the same
  // order, before the lease ends; a reply left unread would be taken by the next borrower as the
  // answer to its own command. Passing lengths lets arguments hold blanks or zero bytes.
  void Append(const std::vector<std::string>& args) {
    std::vector<const char*> argv;
    std::vector<std::size_t> lens;
    for (const auto& a : args) {
      argv.push_back(a.data());
      lens.push_back(a.size());
    }
    if (redisAppendCommandArgv(c_, static_cast<int>(args.size()), argv.data(), lens.data()) != REDIS_OK) Lost();
  }
  ReplyPtr Take() {
    void* raw = nullptr;
    if (redisGetReply(c_, &raw) != REDIS_OK || !raw) Lost();
    // Owned from here on, so the throws below still free the reply.
    ReplyPtr r(static_cast<redisReply*>(raw));
    if (r->type == REDIS_REPLY_ERROR) {
      healthy_ = false;  // replies of pipelined commands may follow: the connection is not reused
      std::string msg(r->str, r->len);
      if (msg.rfind("LOADING", 0) == 0 || msg.rfind("BUSY", 0) == 0 || msg.rfind("MISCONF", 0) == 0)
        throw Unavailable("the score store is not ready: " + msg);
      throw ServiceError(500, "internal", "score store: " + msg);
    }
    return r;
  }

 private:
  [[noreturn]] void Lost() {
    healthy_ = false;
    throw Unavailable(std::string("the score store does not answer: ") + (c_->errstr[0] ? c_->errstr : "no reply"));
  }
  RedisScoreStorage& storage_;
  redisContext* c_;
  bool healthy_ = true;
};

RedisScoreStorage::RedisScoreStorage(std::string host, int port) : host_(std::move(host)), port_(port) {}

RedisScoreStorage::~RedisScoreStorage() {
  for (auto* c : idle_) redisFree(c);
}

// Reuses the connection returned last, or opens a new one. The lock ends before connecting, so a
// slow connect does not hold up threads that could use or return an idle connection.
redisContext* RedisScoreStorage::Acquire() {
  {
    std::lock_guard lock(mutex_);
    if (!idle_.empty()) {
      redisContext* c = idle_.back();
      idle_.pop_back();
      return c;
    }
  }
  // Half a second to connect; once connected, each command may wait two seconds.
  timeval connectTimeout{0, 500000};
  redisContext* c = redisConnectWithTimeout(host_.c_str(), port_, connectTimeout);
  if (!c || c->err) {
    std::string msg = c ? c->errstr : "out of memory";
    if (c) redisFree(c);
    throw Unavailable("the score store at " + host_ + ":" + std::to_string(port_) + " does not answer: " + msg);
  }
  timeval commandTimeout{2, 0};
  redisSetTimeout(c, commandTimeout);
  redisEnableKeepAlive(c);
  return c;
}

void RedisScoreStorage::Release(redisContext* c, bool healthy) {
  if (!healthy || c->err) {
    redisFree(c);
    return;
  }
  std::lock_guard lock(mutex_);
  idle_.push_back(c);
}

void RedisScoreStorage::AddPlayer(const std::string& id, const std::string& secretHash) {
  RedisLease(*this).Run({"HSET", PlayerKey(id), "h", secretHash, "n", ""});
}

// HMGET answers with nils for an unknown key, so the secret hash decides whether the player
// exists. A hash holding only a name counts as no player.
std::optional<StoredPlayer> RedisScoreStorage::FindPlayer(const std::string& id) {
  ReplyPtr r = RedisLease(*this).Run({"HMGET", PlayerKey(id), "h", "n"});
  if (r->type != REDIS_REPLY_ARRAY || r->elements != 2 || r->element[0]->type != REDIS_REPLY_STRING)
    return std::nullopt;
  return StoredPlayer{Str(r->element[0]), Str(r->element[1])};
}

void RedisScoreStorage::SetName(const std::string& id, const std::string& name) {
  RedisLease(*this).Run({"HSET", PlayerKey(id), "n", name});
}

// Best scores of 1500 and then 1200 are sent as -1500 and -1200; LT refuses the second, ZSCORE
// reads -1500 and the caller gets 1500.
double RedisScoreStorage::KeepBest(const std::string& board, const std::string& id, double score) {
  RedisLease lease(*this);
  // Negated scores: LT keeps the smaller value, that is the better score, in one atomic step.
  lease.Append({"ZADD", BoardKey(board), "LT", Num(-score), id});
  lease.Append({"ZSCORE", BoardKey(board), id});
  // The ZADD reply has to be read first to reach the ZSCORE reply; taking it also turns a Redis
  // error into an exception.
  lease.Take();
  ReplyPtr kept = lease.Take();
  std::string text = Str(kept.get());
  return text.empty() ? score : -std::strtod(text.c_str(), nullptr);
}

// Ranks count from 0 for the best score; a player without a score on the board gets a nil reply
// and so no rank.
std::optional<std::int64_t> RedisScoreStorage::RankOf(const std::string& board, const std::string& id) {
  ReplyPtr r = RedisLease(*this).Run({"ZRANK", BoardKey(board), id});
  if (r->type != REDIS_REPLY_INTEGER) return std::nullopt;
  return r->integer;
}

std::vector<ScoreEntry> RedisScoreStorage::Slice(const std::string& board, std::int64_t offset, int limit) {
  RedisLease lease(*this);
  // ZRANGE includes both ends, hence the -1: offset 10 and limit 5 ask for 10 to 14. The reply
  // alternates player id and score.
  ReplyPtr r =
      lease.Run({"ZRANGE", BoardKey(board), std::to_string(offset), std::to_string(offset + limit - 1), "WITHSCORES"});
  std::vector<ScoreEntry> out;
  if (r->type != REDIS_REPLY_ARRAY) return out;
  std::size_t n = r->elements / 2;
  // All name lookups are sent before the first is read, which saves a round trip per entry. The
  // second loop relies on replies coming back in the same order.
  for (std::size_t i = 0; i < n; ++i) lease.Append({"HGET", PlayerKey(Str(r->element[2 * i])), "n"});
  for (std::size_t i = 0; i < n; ++i) {
    ReplyPtr name = lease.Take();
    double score = -std::strtod(Str(r->element[2 * i + 1]).c_str(), nullptr);
    // Negating a stored 0 gives -0.0; the comparison turns it into plain 0.0.
    out.push_back({offset + static_cast<std::int64_t>(i), Str(name.get()), score == 0.0 ? 0.0 : score});
  }
  return out;
}

// Redis picks the event id ("*"), and "~" lets it trim in cheap steps, so the stream may hold
// somewhat more than a million events.
void RedisScoreStorage::AddEvent(const std::string& id, const std::string& name) {
  RedisLease(*this).Run({"XADD", "lark:events", "MAXLEN", "~", "1000000", "*", "p", id, "n", name});
}

bool RedisScoreStorage::IsReady() {
  try {
    ReplyPtr r = RedisLease(*this).Run({"PING"});
    return r->type == REDIS_REPLY_STATUS;
  } catch (const ServiceError&) {
    return false;
  }
}

}  // namespace larkspur::services
