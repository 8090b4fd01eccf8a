#pragma once
// The online tests' set-up: a fresh store, runtime and achievement registry per test, and the
// game's services client on the backend under test (embedded, or a real larkspur-services on
// SQLite or on Redis), wrapped in a recorder that notes every call and can fail one board.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/Log.h"
#include "core/Runtime.h"
#include "input/Input.h"
#include "progress/AchievementStatus.h"
#include "services/GameServices.h"
#include "services/ServiceProcesses.h"
#include "services/ServicesBackend.h"
#include "store/SettingsStore.h"
#include "text/Localization.h"

namespace larkspur::test {

using lark::services::Identity;
using lark::services::ScoreEntry;
using lark::services::ServiceError;
using lark::services::ServicesBackend;

enum class Backend { Embedded, ServiceOnSqlite, ServiceOnRedis };

inline std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
  switch (info.param) {
    case Backend::Embedded: return "Embedded";
    case Backend::ServiceOnSqlite: return "ServiceOnSqlite";
    default: return "ServiceOnRedis";
  }
}

// Every call the game made, in order ("AddScore LarkspurCrashes 12"), noted on the worker.
struct CallLog {
  std::mutex mutex;
  std::vector<std::string> calls;
  std::string failingBoard;  // AddScore to this board fails
  void Note(const std::string& c) {
    std::lock_guard lock(mutex);
    calls.push_back(c);
  }
  std::vector<std::string> Taken(const std::string& prefix) {
    std::lock_guard lock(mutex);
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }
};

class RecordingBackend : public ServicesBackend {
 public:
  RecordingBackend(std::unique_ptr<ServicesBackend> inner, std::shared_ptr<CallLog> log)
      : inner_(std::move(inner)), log_(std::move(log)) {}
  std::string IdentityKeyPrefix() const override { return inner_->IdentityKeyPrefix(); }
  void Start() override { inner_->Start(); }
  Identity SignIn(const Identity& known) override {
    log_->Note("SignIn");
    return inner_->SignIn(known);
  }
  std::string PlayerName(const Identity& who, bool generate) override { return inner_->PlayerName(who, generate); }
  std::string Rename(const Identity& who, const std::string& name) override {
    log_->Note("Rename " + name);
    return inner_->Rename(who, name);
  }
  void AddScore(const Identity& who, const std::string& board, double score) override {
    log_->Note("AddScore " + board + " " + std::to_string(static_cast<long long>(score)));
    if (board == log_->failingBoard) throw lark::services::Unavailable("the connection was lost");
    inner_->AddScore(who, board, score);
  }
  std::vector<ScoreEntry> Range(const Identity& who, const std::string& board, int limit) override {
    log_->Note("Range " + board + " " + std::to_string(limit));
    return inner_->Range(who, board, limit);
  }
  std::vector<ScoreEntry> Page(const Identity& who, const std::string& board, std::int64_t offset, int limit) override {
    log_->Note("Page " + board + " " + std::to_string(offset) + " " + std::to_string(limit));
    return inner_->Page(who, board, offset, limit);
  }
  void RecordEvent(const Identity& who, const std::string& name) override { inner_->RecordEvent(who, name); }

 private:
  std::unique_ptr<ServicesBackend> inner_;
  std::shared_ptr<CallLog> log_;
};

class OnlineTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    lark::Log::SetEcho(false);
    lark::Log::SetFile("-");
    lark::Runtime::Reset();
    lark::Input::ResetAll();
    dir_ = MakeTempDir("lark-online");
    lark::SettingsStore::Open(dir_);
    lark::Localization::SetLanguage("en");
    ResetAchievements();
    if (GetParam() == Backend::ServiceOnRedis) redis_ = std::make_unique<RedisServer>(dir_);
    if (GetParam() == Backend::ServiceOnSqlite)
      service_ = std::make_unique<ServiceProcess>(
          std::vector<std::string>{"--db", dir_ + "/service.sqlite", "--player-rate", "0"});
    if (GetParam() == Backend::ServiceOnRedis)
      service_ = std::make_unique<ServiceProcess>(
          std::vector<std::string>{"--redis", redis_->address(), "--player-rate", "0"});
    calls_ = std::make_shared<CallLog>();
    lark::services::GameServices::Get().UseBackend(std::make_unique<RecordingBackend>(MakeBackend(), calls_));
    lark::Log::ClearCaptured();
  }
  void TearDown() override {
    lark::services::GameServices::Get().UseBackend(lark::services::MakeOfflineBackend());
    lark::Runtime::Reset();
    lark::SettingsStore::Close();
    service_.reset();
    redis_.reset();
    std::filesystem::remove_all(dir_);
  }
  // Another client of the same backend, for seeding boards as other players.
  std::unique_ptr<ServicesBackend> MakeBackend() {
    if (service_) return lark::services::MakeRemoteBackend(service_->url());
    return lark::services::MakeEmbeddedBackend(dir_ + "/scores.sqlite");
  }
  // A new player of that backend with a name and a score on a board.
  void Seed(ServicesBackend& backend, const std::string& name, const std::string& board, double score) {
    Identity who = backend.SignIn({});
    backend.Rename(who, name);
    backend.AddScore(who, board, score);
  }

  static void ResetAchievements() {
    const lark::ClassInfo* info = lark::ClassRegistry::Get().Find("AchievementStatus");
    ASSERT_NE(info, nullptr);
    for (const lark::StaticFieldInfo& f : info->statics) f.set(lark::Value(0));
    AchievementStatus::AchievementList.clear();
  }
  // Runs frames and lets every answer of the services arrive.
  static void Settle(int frames = 2) {
    for (int i = 0; i < frames; ++i) {
      lark::Input::BeginFrame();
      lark::Runtime::Get().Step(1.0 / 60);
      lark::services::GameServices::Get().RunUntilIdle();
    }
  }
  static std::vector<std::string> LogLines() {
    std::vector<std::string> out;
    for (const auto& l : lark::Log::Captured()) out.push_back(l.text);
    return out;
  }
  static bool Logged(const std::string& text) {
    auto lines = LogLines();
    return std::find(lines.begin(), lines.end(), text) != lines.end();
  }

  std::string dir_;
  std::unique_ptr<RedisServer> redis_;
  std::unique_ptr<ServiceProcess> service_;
  std::shared_ptr<CallLog> calls_;
};

}  // namespace larkspur::test
