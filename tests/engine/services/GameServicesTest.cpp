// The game's services client with the embedded and offline backends: answers arrive on the
// main thread, identities are kept in the settings store, closed owners hear nothing.
#include "services/GameServices.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/MainThreadQueue.h"
#include "services/ScoreService.h"
#include "store/SettingsStore.h"

namespace lark::services {
namespace {

namespace fs = std::filesystem;

class GameServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/lark-client-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    SettingsStore::Open(dir_);
    GameServices::Get().UseBackend(MakeEmbeddedBackend(dir_ + "/scores.sqlite"));
  }
  void TearDown() override {
    GameServices::Get().UseBackend(MakeOfflineBackend());
    SettingsStore::Close();
    fs::remove_all(dir_);
  }
  GameServices& services() { return GameServices::Get(); }
  void SignIn() {
    bool done = false;
    services().Initialize(nullptr, [&](const Reply<Done>& r) {
      ASSERT_TRUE(r.ok()) << r.ErrorMessage();
      services().SignInAnonymously(nullptr, [&](const Reply<Done>& s) {
        ASSERT_TRUE(s.ok()) << s.ErrorMessage();
        done = true;
      });
    });
    services().RunUntilIdle();
    ASSERT_TRUE(done);
  }
  std::string dir_;
};

TEST_F(GameServicesTest, AnswersComeOnTheMainThreadAfterTheCallReturns) {
  bool answered = false;
  services().Initialize(nullptr, [&](const Reply<Done>&) { answered = true; });
  EXPECT_FALSE(answered);  // nothing runs inside the call
  services().RunUntilIdle();
  EXPECT_TRUE(answered);
}

TEST_F(GameServicesTest, TheAnonymousIdentityIsMadeOnceAndKept) {
  int signedIn = 0;
  services().signedIn.Add([&] { ++signedIn; });
  SignIn();
  EXPECT_EQ(signedIn, 1);
  EXPECT_TRUE(services().IsSignedIn());
  EXPECT_TRUE(services().IsAuthorized());
  std::string id = SettingsStore::GetString("DevicePlayerId");
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(SettingsStore::GetString("DevicePlayerSecret").size(), 32u);
  EXPECT_EQ(SettingsStore::PendingChanges(), 0u);  // saved at once

  // The next run (a fresh client on the same files) resumes the same player and its scores.
  bool added = false;
  services().AddPlayerScore("LarkspurCrashes", 12, nullptr, [&](const Reply<Done>& r) { added = r.ok(); });
  services().RunUntilIdle();
  ASSERT_TRUE(added);
  services().UseBackend(MakeEmbeddedBackend(dir_ + "/scores.sqlite"));
  SignIn();
  EXPECT_EQ(SettingsStore::GetString("DevicePlayerId"), id);
  std::vector<ScoreEntry> range;
  services().GetPlayerRange("LarkspurCrashes", 5, nullptr, [&](const auto& r) { range = r.Value(); });
  services().RunUntilIdle();
  ASSERT_EQ(range.size(), 1u);
  EXPECT_EQ(range[0].score, 12.0);
}

TEST_F(GameServicesTest, AForgedStoredSecretGivesANewPlayerInsteadOfAFailure) {
  SignIn();
  std::string id = SettingsStore::GetString("DevicePlayerId");
  SettingsStore::SetString("DevicePlayerSecret", std::string(32, '0'));
  services().UseBackend(MakeEmbeddedBackend(dir_ + "/scores.sqlite"));
  SignIn();
  EXPECT_NE(SettingsStore::GetString("DevicePlayerId"), id);
}

TEST_F(GameServicesTest, AnOwnerDestroyedBeforeTheAnswerNeverSeesIt) {
  SignIn();
  struct Owner : Object {};
  auto owner = std::make_unique<Owner>();
  bool seen = false;
  services().GetPlayerName(true, owner.get(), [&](const Reply<std::string>&) { seen = true; });
  owner.reset();
  services().RunUntilIdle();
  EXPECT_FALSE(seen);

  Owner alive;
  std::string name;
  services().GetPlayerName(true, &alive, [&](const Reply<std::string>& r) { name = r.Value(); });
  services().RunUntilIdle();
  EXPECT_FALSE(name.empty());
}

TEST_F(GameServicesTest, FailuresCarryTheServicesMessage) {
  SignIn();
  struct Case {
    std::string board;
    double score;
    const char* message;
  };
  const Case cases[] = {
      {"LarkspurAchievements", -1, "outside"},
      {"LarkspurAchievements", 1e9, "outside"},
      {"Elsewhere", 1, "no leaderboard"},
  };
  for (const auto& c : cases) {
    std::string error;
    services().AddPlayerScore(c.board, c.score, nullptr, [&](const Reply<Done>& r) {
      try {
        r.Value();
      } catch (const ServiceError& e) {
        error = e.what();
      }
    });
    services().RunUntilIdle();
    EXPECT_NE(error.find(c.message), std::string::npos) << c.board << " " << error;
  }
}

TEST_F(GameServicesTest, AnOfflineDeviceFailsAtTheStartAndAtTheSignIn) {
  services().UseBackend(MakeOfflineBackend());
  std::string start, signIn, notified;
  services().signInFailed.Add([&](const std::string& m) { notified = m; });
  services().Initialize(nullptr, [&](const Reply<Done>& r) { start = r.ErrorMessage(); });
  services().SignInAnonymously(nullptr, [&](const Reply<Done>& r) { signIn = r.ErrorMessage(); });
  services().RunUntilIdle();
  EXPECT_EQ(start, "the game services are offline");
  EXPECT_EQ(signIn, "the game services are offline");
  EXPECT_EQ(notified, "the game services are offline");
  EXPECT_FALSE(services().IsSignedIn());
}

TEST(ServiceNames, NamesAreTrimmedAndChecked) {
  struct Case {
    std::string name;
    std::string kept;  // empty: refused
  };
  const Case cases[] = {
      {" Ada ", "Ada"},     {"日本語の名前", "日本語の名前"}, {"", ""},
      {"\x7f", ""},         {"\xf4\x90\x80\x80", ""},  // beyond U+10FFFF
      {"\xe2\x80\xa8", ""},                            // line separator
  };
  for (const auto& c : cases) {
    if (c.kept.empty()) {
      EXPECT_THROW(CheckedName(c.name), ServiceError) << c.name;
    } else {
      EXPECT_EQ(CheckedName(c.name), c.kept);
    }
  }
}

}  // namespace
}  // namespace lark::services
