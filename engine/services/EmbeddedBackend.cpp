// The embedded and offline backends, and the choice among the backends.
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "core/Device.h"
#include "core/Log.h"
#include "core/Paths.h"
#include "services/ScoreService.h"
#include "services/ServicesBackend.h"
#include "services/SqliteScoreStorage.h"
#include "store/SettingsStore.h"

namespace lark::services {

namespace {

// Runs the score service inside the process over a SQLite file. Construction only keeps the path;
// Start() opens the storage. Each player call checks the identity first and then passes on no more
// than the player id.
class EmbeddedBackend : public ServicesBackend {
 public:
  explicit EmbeddedBackend(std::string path) : path_(std::move(path)) {}
  std::string IdentityKeyPrefix() const override { return "DevicePlayer"; }

  void Start() override {
    // A repeated start keeps the service and its open storage.
    if (service_) return;
    std::error_code ec;
    // Failure goes into ec rather than being thrown, and a folder that already exists is not an
    // error.
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
    service_ =
        std::make_unique<ScoreService>(std::make_unique<SqliteScoreStorage>(path_), ReadBoards(DefaultBoardsPath()));
  }
  // Tries the stored identity first and signs up a new player only when there is none or it is
  // refused with 401. Other errors are passed on, so a passing storage failure cannot swap the
  // player for a new one.
  Identity SignIn(const Identity& known) override {
    if (!known.IsEmpty()) {
      try {
        Service().Authenticate(known.playerId, known.secret);
        return known;
      } catch (const ServiceError& e) {
        if (e.status() != 401) throw;
      }
    }
    return Service().SignUp();
  }
  std::string PlayerName(const Identity& who, bool generate) override {
    Check(who);
    return Service().PlayerName(who.playerId, generate);
  }
  std::string Rename(const Identity& who, const std::string& name) override {
    Check(who);
    return Service().Rename(who.playerId, name);
  }
  void AddScore(const Identity& who, const std::string& board, double score) override {
    Check(who);
    Service().Submit(who.playerId, board, score);
  }
  std::vector<ScoreEntry> Range(const Identity& who, const std::string& board, int limit) override {
    Check(who);
    return Service().Range(who.playerId, board, limit);
  }
  std::vector<ScoreEntry> Page(const Identity& who, const std::string& board, std::int64_t offset, int limit) override {
    Check(who);
    // The caller's id is not passed on: who asks is checked but does not affect the page.
    return Service().Page(board, offset, limit);
  }
  void RecordEvent(const Identity& who, const std::string& name) override {
    Check(who);
    Service().RecordEvent(who.playerId, name);
  }

 private:
  // Before Start() has succeeded this throws, which GameServices turns into a failed reply.
  ScoreService& Service() {
    if (!service_) throw Unavailable("the game services have not started");
    return *service_;
  }
  // Relies on Authenticate() throwing for a wrong id or secret; there is no result to test.
  void Check(const Identity& who) { Service().Authenticate(who.playerId, who.secret); }

  std::string path_;
  std::unique_ptr<ScoreService> service_;
};

// Answers every request with an error, so callers get a failed reply instead of waiting.
class OfflineBackend : public ServicesBackend {
 public:
  std::string IdentityKeyPrefix() const override { return "OfflinePlayer"; }
  void Start() override { throw Unavailable("the game services are offline"); }
  Identity SignIn(const Identity&) override { throw Offline(); }
  std::string PlayerName(const Identity&, bool) override { throw Offline(); }
  std::string Rename(const Identity&, const std::string&) override { throw Offline(); }
  void AddScore(const Identity&, const std::string&, double) override { throw Offline(); }
  std::vector<ScoreEntry> Range(const Identity&, const std::string&, int) override { throw Offline(); }
  std::vector<ScoreEntry> Page(const Identity&, const std::string&, std::int64_t, int) override { throw Offline(); }
  void RecordEvent(const Identity&, const std::string&) override { throw Offline(); }

 private:
  static ServiceError Offline() { return Unavailable("the game services are offline"); }
};

// IsHeld() makes GameServices drop requests before they are queued, so callbacks get neither
// success nor failure and the inherited throws are not reached that way.
class HeldBackend : public OfflineBackend {
 public:
  std::string IdentityKeyPrefix() const override { return "HeldPlayer"; }
  bool IsHeld() const override { return true; }
};

}  // namespace

std::unique_ptr<ServicesBackend> MakeHeldBackend() { return std::make_unique<HeldBackend>(); }

std::unique_ptr<ServicesBackend> MakeEmbeddedBackend(const std::string& databasePath) {
  return std::make_unique<EmbeddedBackend>(databasePath);
}

std::unique_ptr<ServicesBackend> MakeOfflineBackend() { return std::make_unique<OfflineBackend>(); }

// A non-empty environment variable wins over the stored setting; an empty one counts as unset.
std::unique_ptr<ServicesBackend> MakeConfiguredBackend() {
  const char* env = std::getenv("LARKSPUR_SERVICES");
  std::string choice = env && *env ? env : SettingsStore::GetString("ServicesAddress");
  if (choice == "offline") return MakeOfflineBackend();
  // Only an empty choice depends on headless, so an explicit "embedded" still runs the real
  // service there.
  if (choice == "held" || (choice.empty() && Device::headless())) return MakeHeldBackend();
  if (choice.rfind("http://", 0) == 0) return MakeRemoteBackend(choice);
  if (!choice.empty() && choice != "embedded")
    Log::Error("Error in the game services address '" + choice.substr(0, 80) +
               "': expected offline, embedded or an http:// address; using the embedded services");
  // Beside the settings store, wherever that was opened.
  return MakeEmbeddedBackend(
      (std::filesystem::path(SettingsStore::FilePath()).parent_path() / "scores.sqlite").string());
}

}  // namespace lark::services
