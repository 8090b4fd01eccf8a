#pragma once
// Scores in one SQLite file (WAL journal, every commit synced): the storage of a single
// service instance and of the game's embedded service. One writing connection, one writer at a
// time; reads go through a pool of read-only connections, which WAL lets run beside the writer.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "services/ScoreStorage.h"

struct sqlite3;

namespace lark::services {

class SqliteScoreStorage : public ScoreStorage {
 public:
  // Opens or creates the file; a file that is not a score database is a ServiceError 500.
  explicit SqliteScoreStorage(const std::string& path);
  ~SqliteScoreStorage() override;

  void AddPlayer(const std::string& id, const std::string& secretHash) override;
  std::optional<StoredPlayer> FindPlayer(const std::string& id) override;
  void SetName(const std::string& id, const std::string& name) override;
  double KeepBest(const std::string& board, const std::string& id, double score) override;
  std::optional<std::int64_t> RankOf(const std::string& board, const std::string& id) override;
  std::vector<ScoreEntry> Slice(const std::string& board, std::int64_t offset, int limit) override;
  void AddEvent(const std::string& id, const std::string& name) override;
  bool IsReady() override;

 private:
  friend class SqliteReader;
  sqlite3* AcquireReader();
  void ReleaseReader(sqlite3* db);

  std::mutex mutex_;
  sqlite3* db_ = nullptr;
  std::string path_;
  std::mutex readersMutex_;
  std::vector<sqlite3*> readers_;

  // Submissions waiting for the next group commit.
  struct Submission {
    std::string board, id;
    double score = 0.0;
    double kept = 0.0;
    bool done = false;
    int status = 0;  // the ServiceError's status when the commit failed
    std::string error;
  };
  std::mutex submitMutex_;
  std::condition_variable committed_;
  std::vector<Submission*> queued_;
  bool committing_ = false;
};

}  // namespace lark::services
