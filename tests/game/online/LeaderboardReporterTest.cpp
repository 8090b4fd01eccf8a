// LeaderboardReporter against each backend: what it submits, in which order, and when not.
#include "online/LeaderboardReporter.h"

#include <thread>

#include "OnlineFixture.h"
#include "core/MainThreadQueue.h"
#include "foundation/StoredKeys.h"

namespace larkspur::test {
namespace {

// Runs the LeaderboardReporter in a small scene against three kinds of backend and compares the
// calls it makes. A recording backend writes the calls to `calls_`; the scene starts the services,
// the sign-in follows, and then the achievement, crash and distance totals go out one after
// another. Totals, stored values and the failing board must be set before OpenReporterScene, which
// lets the whole exchange finish. A separate test at the end covers the offline backend without
// this fixture.
class ReporterTest : public OnlineTest {
 protected:
  // Opens a scene holding one reporter and lets the services answer.
  void OpenReporterScene() {
    auto& rt = lark::Runtime::Get();
    rt.RegisterScene(
        {"Reporting", 0, "", [](lark::Scene& s) { s.CreateObject("Reporter").AddComponent<LeaderboardReporter>(); }});
    ASSERT_TRUE(rt.LoadScene("Reporting"));
    Settle();
  }
};

TEST_P(ReporterTest, SubmitsTheThreeTotalsInOrderOnceSignedIn) {
  struct Case {
    const char* what;
    std::int64_t points;       // the registry's total (0: a fresh install)
    std::int32_t crashes;      // stored "Crashes" (-1: absent)
    std::int32_t distance;     // stored "DistanceTraveled" (-1: absent)
    std::string failingBoard;  // a submission that fails
    std::vector<std::string> expected;
  };
  // Absent keys are submitted as 0 rather than skipped. A failed submission is still recorded as a
  // call but ends the chain, so in the last case the distance is not sent.
  const Case cases[] = {
      {"fresh install",
       0,
       -1,
       -1,
       "",
       {"AddScore LarkspurAchievements 0", "AddScore LarkspurCrashes 0", "AddScore LarkspurDistance 0"}},
      {"a seasoned player",
       645,
       12,
       325,
       "",
       {"AddScore LarkspurAchievements 645", "AddScore LarkspurCrashes 12", "AddScore LarkspurDistance 325"}},
      {"the crash submission fails",
       645,
       12,
       325,
       "LarkspurCrashes",
       {"AddScore LarkspurAchievements 645", "AddScore LarkspurCrashes 12"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // TearDown comes first because gtest has already run SetUp; the last case is cleaned up by
    // gtest's own TearDown.
    TearDown();
    SetUp();
    AchievementStatus::Initiated = c.points > 0;  // a fresh install builds the catalogue itself
    AchievementStatus::TotalPoints = c.points;
    if (c.crashes >= 0) lark::SettingsStore::SetInt(keys::Crashes, c.crashes);
    if (c.distance >= 0) lark::SettingsStore::SetInt(keys::DistanceTraveled, c.distance);
    calls_->failingBoard = c.failingBoard;
    OpenReporterScene();
    EXPECT_EQ(calls_->Taken("AddScore"), c.expected);
    EXPECT_TRUE(Logged("Reporting Scores"));
    // Compares two truth values, so the cases without a failing board also check that the error
    // line is absent.
    EXPECT_EQ(Logged("Exception in LeaderboardReporter.ReportScore() the connection was lost"),
              !c.failingBoard.empty());
  }
}

TEST_P(ReporterTest, TheSubmittedTotalsReachTheBoards) {
  AchievementStatus::Initiated = true;
  AchievementStatus::TotalPoints = 645;
  lark::SettingsStore::SetInt(keys::DistanceTraveled, 325);
  OpenReporterScene();
  // A second backend reads the boards directly. It needs the player's identity, which the sign-in
  // left in the settings under the backend's own key prefix.
  auto backend = MakeBackend();
  backend->Start();
  Identity me{lark::SettingsStore::GetString(backend->IdentityKeyPrefix() + "Id"),
              lark::SettingsStore::GetString(backend->IdentityKeyPrefix() + "Secret")};
  auto distance = backend->Range(me, LeaderboardReporter::DistanceLeaderboardId, 5);
  // One player has submitted, so one entry is expected although up to five are asked for. The size
  // is asserted before the entry is read.
  ASSERT_EQ(distance.size(), 1u);
  EXPECT_EQ(distance[0].score, 325.0);
  EXPECT_EQ(backend->Range(me, LeaderboardReporter::AchievementLeaderboardId, 5)[0].score, 645.0);
}

TEST_P(ReporterTest, ASecondReporterInTheSameRunSubmitsNothing) {
  OpenReporterScene();
  ASSERT_EQ(calls_->Taken("AddScore").size(), 3u);
  // Gives the second reporter a new total it could send, yet the counts must stay at one sign-in
  // and three submissions.
  lark::SettingsStore::SetInt(keys::Crashes, 99);
  OpenReporterScene();  // the scene opened again
  EXPECT_EQ(calls_->Taken("AddScore").size(), 3u);
  EXPECT_EQ(calls_->Taken("SignIn").size(), 1u);
}

TEST_P(ReporterTest, TheReportGoesOnAfterTheReportersSceneHasClosed) {
  // This run completes on the fixture's first log. The backend set next brings a new, empty log,
  // so the three submissions expected at the end belong to the second opening.
  OpenReporterScene();
  // Nothing in the scene is needed once signed in: close it right after the sign-in.
  lark::services::GameServices::Get().UseBackend(
      std::make_unique<RecordingBackend>(MakeBackend(), calls_ = std::make_shared<CallLog>()));
  auto& rt = lark::Runtime::Get();
  ASSERT_TRUE(rt.LoadScene("Reporting"));
  lark::Input::BeginFrame();
  // Stepped by hand instead of through Settle, which would let the sign-in answer before the scene
  // can be closed.
  rt.Step(1.0 / 60);  // the reporter wakes and starts the services
  // The start's answer alone: the reporter subscribes and asks to sign in.
  for (int i = 0; i < 500 && lark::MainThreadQueue::Get().pending() == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  // The wait above is bounded at 500 turns of 2 ms, about a second. Running only what is queued
  // now delivers the start's answer, and the next check confirms that the sign-in is still open.
  lark::MainThreadQueue::Get().RunPending();
  ASSERT_FALSE(lark::services::GameServices::Get().IsSignedIn());
  lark::Runtime::Reset();  // the scene is gone before the sign-in answers
  // The sign-in answer and the three submissions arrive with no reporter alive, so the callbacks
  // must not depend on the component.
  lark::services::GameServices::Get().RunUntilIdle();
  EXPECT_EQ(calls_->Taken("AddScore").size(), 3u);
}

// The expectations above must hold unchanged for all three backends.
INSTANTIATE_TEST_SUITE_P(Backends, ReporterTest,
                         ::testing::Values(Backend::Embedded, Backend::ServiceOnSqlite, Backend::ServiceOnRedis),
                         BackendName);

// Stands outside the fixture, so it opens and removes its own store and must reset the runtime
// before closing it.
TEST(ReporterOffline, AnOfflineDeviceLogsTheFailureAndSubmitsNothing) {
  lark::Log::SetEcho(false);
  lark::Runtime::Reset();
  std::string dir = MakeTempDir("lark-offline");
  lark::SettingsStore::Open(dir);
  lark::services::GameServices::Get().UseBackend(lark::services::MakeOfflineBackend());
  lark::Log::ClearCaptured();
  auto& rt = lark::Runtime::Get();
  rt.RegisterScene(
      {"Reporting", 0, "", [](lark::Scene& s) { s.CreateObject("Reporter").AddComponent<LeaderboardReporter>(); }});
  ASSERT_TRUE(rt.LoadScene("Reporting"));
  lark::Runtime::Get().Step(1.0 / 60);
  lark::services::GameServices::Get().RunUntilIdle();
  // The captured lines are taken once and kept, because both searches below need the same set.
  std::vector<std::string> lines;
  for (const auto& l : lark::Log::TakeCaptured()) lines.push_back(l.text);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "the game services are offline"), lines.end());
  // No recorder is installed here, so the absence of this line stands for a report that did not
  // begin.
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "Reporting Scores"), lines.end());
  EXPECT_FALSE(lark::services::GameServices::Get().IsSignedIn());
  lark::Runtime::Reset();
  lark::SettingsStore::Close();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace larkspur::test
