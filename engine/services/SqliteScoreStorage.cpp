#include "services/SqliteScoreStorage.h"

#include <sqlite3.h>

#include <chrono>

namespace lark::services {

namespace {

// A prepared statement that finalizes itself; steps throw ServiceError with SQLite's message.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) Fail();
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement& Text(int i, const std::string& v) {
    sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& Real(int i, double v) {
    sqlite3_bind_double(stmt_, i, v);
    return *this;
  }
  Statement& Int(int i, std::int64_t v) {
    sqlite3_bind_int64(stmt_, i, v);
    return *this;
  }
  // True while there is a row.
  bool Step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail();
    return false;
  }
  std::string TextAt(int col) const {
    auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col))) : std::string();
  }
  double RealAt(int col) const { return sqlite3_column_double(stmt_, col); }
  std::int64_t IntAt(int col) const { return sqlite3_column_int64(stmt_, col); }

 private:
  [[noreturn]] void Fail() {
    int rc = sqlite3_errcode(db_);
    std::string msg = std::string("score database: ") + sqlite3_errmsg(db_);
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED || rc == SQLITE_IOERR || rc == SQLITE_FULL) throw Unavailable(msg);
    throw ServiceError(500, "internal", msg);
  }
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

void Exec(sqlite3* db, const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    std::string msg = err ? err : "unknown failure";
    sqlite3_free(err);
    throw ServiceError(500, "internal", std::string("score database: ") + msg);
  }
}

std::int64_t NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

// A read-only connection borrowed from the pool for one read.
class SqliteReader {
 public:
  explicit SqliteReader(SqliteScoreStorage& s) : storage_(s), db_(s.AcquireReader()) {}
  ~SqliteReader() { storage_.ReleaseReader(db_); }
  sqlite3* get() const { return db_; }

 private:
  SqliteScoreStorage& storage_;
  sqlite3* db_;
};

sqlite3* SqliteScoreStorage::AcquireReader() {
  {
    std::lock_guard lock(readersMutex_);
    if (!readers_.empty()) {
      sqlite3* db = readers_.back();
      readers_.pop_back();
      return db;
    }
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    std::string msg = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    throw Unavailable(path_ + ": cannot read the score database: " + msg);
  }
  sqlite3_busy_timeout(db, 2000);
  return db;
}

void SqliteScoreStorage::ReleaseReader(sqlite3* db) {
  std::lock_guard lock(readersMutex_);
  readers_.push_back(db);
}

SqliteScoreStorage::SqliteScoreStorage(const std::string& path) : path_(path) {
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw ServiceError(500, "internal", path + ": cannot open the score database: " + msg);
  }
  sqlite3_busy_timeout(db_, 2000);
  try {
    Exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
    Exec(db_,
         "CREATE TABLE IF NOT EXISTS players(id TEXT PRIMARY KEY, secret_hash TEXT NOT NULL,"
         " name TEXT NOT NULL DEFAULT '', created INTEGER NOT NULL) WITHOUT ROWID;"
         "CREATE TABLE IF NOT EXISTS scores(board TEXT NOT NULL, player TEXT NOT NULL, score REAL NOT NULL,"
         " updated INTEGER NOT NULL, PRIMARY KEY(board, player)) WITHOUT ROWID;"
         "CREATE INDEX IF NOT EXISTS scores_by_rank ON scores(board, score DESC, player);"
         "CREATE TABLE IF NOT EXISTS events(player TEXT NOT NULL, name TEXT NOT NULL, at INTEGER NOT NULL);");
  } catch (...) {
    sqlite3_close(db_);
    db_ = nullptr;
    throw;
  }
}

SqliteScoreStorage::~SqliteScoreStorage() {
  for (sqlite3* r : readers_) sqlite3_close(r);
  if (db_) sqlite3_close(db_);
}

void SqliteScoreStorage::AddPlayer(const std::string& id, const std::string& secretHash) {
  std::lock_guard lock(mutex_);
  Statement(db_, "INSERT INTO players(id, secret_hash, created) VALUES(?, ?, ?)")
      .Text(1, id)
      .Text(2, secretHash)
      .Int(3, NowSeconds())
      .Step();
}

std::optional<StoredPlayer> SqliteScoreStorage::FindPlayer(const std::string& id) {
  SqliteReader reader(*this);
  Statement s(reader.get(), "SELECT secret_hash, name FROM players WHERE id = ?");
  s.Text(1, id);
  if (!s.Step()) return std::nullopt;
  return StoredPlayer{s.TextAt(0), s.TextAt(1)};
}

void SqliteScoreStorage::SetName(const std::string& id, const std::string& name) {
  std::lock_guard lock(mutex_);
  Statement(db_, "UPDATE players SET name = ? WHERE id = ?").Text(1, name).Text(2, id).Step();
}

double SqliteScoreStorage::KeepBest(const std::string& board, const std::string& id, double score) {
  // Group commit: submissions that arrive while a commit is being synced wait for the next one,
  // which writes them all in one transaction and one sync. Each is acknowledged only after the
  // commit that holds it is on the disk.
  Submission mine;
  mine.board = board;
  mine.id = id;
  mine.score = score;
  std::unique_lock lock(submitMutex_);
  queued_.push_back(&mine);
  while (!mine.done) {
    if (committing_) {
      committed_.wait(lock);
      continue;
    }
    committing_ = true;
    std::vector<Submission*> batch;
    batch.swap(queued_);
    lock.unlock();
    std::string error;
    int status = 0;
    try {
      std::lock_guard writer(mutex_);
      Exec(db_, "BEGIN IMMEDIATE");
      try {
        for (Submission* sub : batch) {
          Statement(db_,
                    "INSERT INTO scores(board, player, score, updated) VALUES(?1, ?2, ?3, ?4)"
                    " ON CONFLICT(board, player) DO UPDATE SET score = excluded.score, updated = excluded.updated"
                    " WHERE excluded.score > scores.score")
              .Text(1, sub->board)
              .Text(2, sub->id)
              .Real(3, sub->score)
              .Int(4, NowSeconds())
              .Step();
          Statement kept(db_, "SELECT score FROM scores WHERE board = ? AND player = ?");
          kept.Text(1, sub->board).Text(2, sub->id);
          sub->kept = kept.Step() ? kept.RealAt(0) : sub->score;
        }
        Exec(db_, "COMMIT");
      } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
      }
    } catch (const ServiceError& e) {
      error = e.what();
      status = e.status();
    }
    lock.lock();
    for (Submission* sub : batch) {
      sub->error = error;
      sub->status = status;
      sub->done = true;
    }
    committing_ = false;
    committed_.notify_all();
  }
  if (mine.status != 0) throw ServiceError(mine.status, mine.status == 503 ? "unavailable" : "internal", mine.error);
  return mine.kept;
}

std::optional<std::int64_t> SqliteScoreStorage::RankOf(const std::string& board, const std::string& id) {
  SqliteReader reader(*this);
  sqlite3* db = reader.get();
  // One read transaction, so the count sees the same board as the player's score.
  Exec(db, "BEGIN");
  struct End {
    sqlite3* db;
    ~End() { sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr); }
  } end{db};
  Statement own(db, "SELECT score FROM scores WHERE board = ? AND player = ?");
  own.Text(1, board).Text(2, id);
  if (!own.Step()) return std::nullopt;
  Statement s(db, "SELECT COUNT(*) FROM scores WHERE board = ?1 AND (score > ?2 OR (score = ?2 AND player < ?3))");
  s.Text(1, board).Real(2, own.RealAt(0)).Text(3, id);
  s.Step();
  return s.IntAt(0);
}

std::vector<ScoreEntry> SqliteScoreStorage::Slice(const std::string& board, std::int64_t offset, int limit) {
  SqliteReader reader(*this);
  Statement s(reader.get(),
              "SELECT p.name, s.score FROM scores s JOIN players p ON p.id = s.player WHERE s.board = ?"
              " ORDER BY s.score DESC, s.player ASC LIMIT ? OFFSET ?");
  s.Text(1, board).Int(2, limit).Int(3, offset);
  std::vector<ScoreEntry> out;
  for (std::int64_t rank = offset; s.Step(); ++rank) out.push_back({rank, s.TextAt(0), s.RealAt(1)});
  return out;
}

void SqliteScoreStorage::AddEvent(const std::string& id, const std::string& name) {
  std::lock_guard lock(mutex_);
  Statement(db_, "INSERT INTO events(player, name, at) VALUES(?, ?, ?)")
      .Text(1, id)
      .Text(2, name)
      .Int(3, NowSeconds())
      .Step();
}

bool SqliteScoreStorage::IsReady() {
  std::lock_guard lock(mutex_);
  try {
    Statement s(db_, "SELECT 1");
    return s.Step();
  } catch (const ServiceError&) {
    return false;
  }
}

}  // namespace lark::services
