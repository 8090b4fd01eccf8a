// The "Leaderboards" screen against each backend: rows, ranges, pages, renaming, colours and
// number formats; and the two totals panels.
#include "OnlineFixture.h"
#include "foundation/StoredKeys.h"
#include "online/DeviceScoresPanel.h"
#include "online/LeaderboardController.h"
#include "online/ShowScore.h"

namespace larkspur::test {
namespace {

using Row = std::vector<std::string>;  // rank, name, score

class ScreenTest : public OnlineTest {
 protected:
  LeaderboardController& Open() {
    EXPECT_TRUE(lark::Runtime::Get().LoadScene("Leaderboards"));
    Settle();
    auto* c = lark::Runtime::Get().FindFirst<LeaderboardController>();
    EXPECT_NE(c, nullptr);
    return *c;
  }
  static std::vector<Row> Rows(LeaderboardController& c) {
    std::vector<Row> rows;
    for (int i = 0; i < LeaderboardController::kRows; ++i) {
      if (!c.LeaderboardNames[i]->gameObject().IsActiveInTree()) continue;
      rows.push_back({c.LeaderboardPosition[i]->text(), c.LeaderboardNames[i]->text(), c.LeaderboardScores[i]->text()});
    }
    return rows;
  }
  // Players "P1".."Pn" on `board` with scores n*10 .. 10 (P1 first).
  void SeedBoard(const std::string& board, int n) {
    auto seeder = MakeBackend();
    seeder->Start();
    for (int i = 1; i <= n; ++i) Seed(*seeder, "P" + std::to_string(i), board, (n - i + 1) * 10.0);
  }
};

TEST_P(ScreenTest, OpeningShowsTheNameAndTheAchievementRangeAroundThePlayer) {
  SeedBoard("LarkspurAchievements", 10);  // 100 .. 10
  AchievementStatus::Initiated = true;
  AchievementStatus::TotalPoints = 55;  // the screen's reporter submits it: rank 6 of 11
  LeaderboardController& c = Open();
  std::string me = c.PlayerName->text();
  EXPECT_FALSE(me.empty());  // a generated name
  auto rows = Rows(c);
  ASSERT_EQ(rows.size(), 11u);  // 5 above, the player, 5 below
  EXPECT_EQ(rows[0], (Row{"1", "P1", "100"}));
  EXPECT_EQ(rows[5], (Row{"6", me, "55"}));
  EXPECT_EQ(rows[10], (Row{"11", "P10", "10"}));
  EXPECT_EQ(c.currentOffset, 0);
  const glm::vec4 gold{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
  const glm::vec4 blue{26.0f / 255.0f, 210.0f / 255.0f, 224.0f / 255.0f, 1.0f};
  for (int i = 0; i < 11; ++i) {
    const bool own = i == 5;
    EXPECT_EQ(c.LeaderboardPosition[i]->Color, own ? gold : blue) << i;
    EXPECT_EQ(c.LeaderboardNames[i]->Color, own ? gold : glm::vec4(1.0f)) << i;
    EXPECT_EQ(c.LeaderboardScores[i]->Color, own ? gold : glm::vec4(1.0f)) << i;
  }
  EXPECT_EQ(calls_->Taken("Range"), std::vector<std::string>{"Range LarkspurAchievements 5"});
}

TEST_P(ScreenTest, PagingFollowsTheOffsetRules) {
  SeedBoard("LarkspurCrashes", 7);
  LeaderboardController& c = Open();
  c.LeaderboardTypeDropdownValueChanged(2);
  Settle();
  EXPECT_EQ(c.currentLeaderboardId, "LarkspurCrashes");
  // P1..P7 (70 .. 10) and the player's 0 from the screen's reporter: the range shows ranks 3..8.
  EXPECT_EQ(Rows(c).size(), 6u);
  EXPECT_EQ(c.currentOffset, 2);
  struct Step {
    const char* button;
    std::string request;  // the page asked for ("" none)
    int rowsShown;
    int offsetAfter;
  };
  const Step steps[] = {
      {"First", "Page LarkspurCrashes 0 11", 8, 0},
      {"Next", "Page LarkspurCrashes 11 11", 0, 0},  // nothing there: rows hidden, offset back
      {"Previous", "", 0, 0},                        // at 0: no request
      {"First", "Page LarkspurCrashes 0 11", 8, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.button);
    std::size_t before = calls_->Taken("Page").size();
    lark::CallOperation(c, s.button, {});
    Settle();
    auto pages = calls_->Taken("Page");
    if (s.request.empty()) {
      EXPECT_EQ(pages.size(), before);
    } else {
      ASSERT_EQ(pages.size(), before + 1);
      EXPECT_EQ(pages.back(), s.request);
    }
    EXPECT_EQ(static_cast<int>(Rows(c).size()), s.rowsShown);
    EXPECT_EQ(c.currentOffset, s.offsetAfter);
  }
}

TEST_P(ScreenTest, ARangeScoreIsPlainAndAPageScoreHasThousandsSeparators) {
  lark::SettingsStore::SetInt(keys::DistanceTraveled, 12345);
  LeaderboardController& c = Open();
  c.LeaderboardTypeDropdownValueChanged(1);
  Settle();
  ASSERT_EQ(Rows(c).size(), 1u);
  EXPECT_EQ(Rows(c)[0][2], "12345");
  c.First();
  Settle();
  ASSERT_EQ(Rows(c).size(), 1u);
  EXPECT_EQ(Rows(c)[0][2], "12" + LeaderboardController::DeviceThousandsSeparator() + "345");
}

TEST_P(ScreenTest, RenamingSendsTheNameAndAnEmptyFieldSendsNothing) {
  LeaderboardController& c = Open();
  std::string generated = c.PlayerName->text();
  c.PlayerName->SetText("");
  c.UpdatePlayerName();
  Settle();
  EXPECT_TRUE(calls_->Taken("Rename").empty());
  EXPECT_EQ(c.PlayerName->text(), generated);  // fetched again

  c.LeaderboardTypeDropdownValueChanged(1);
  Settle();
  c.PlayerName->SetText("  Zoë Lark ");
  c.UpdatePlayerName();
  Settle();
  EXPECT_EQ(calls_->Taken("Rename"), std::vector<std::string>{"Rename   Zoë Lark "});
  EXPECT_EQ(c.PlayerName->text(), "Zoë Lark");  // as the backend keeps it
  EXPECT_EQ(calls_->Taken("Range").back(), "Range LarkspurAchievements 5");

  c.PlayerName->SetText(std::string(30, 'x'));
  c.UpdatePlayerName();
  Settle();
  EXPECT_TRUE(Logged("Exception in LeaderboardController.UpdatePlayerName() the name is longer than 24 characters"));
  EXPECT_EQ(c.PlayerName->text(), "Zoë Lark");
}

TEST_P(ScreenTest, AClosedScreenIgnoresLateAnswers) {
  SeedBoard("LarkspurAchievements", 25);  // a second page to show
  AchievementStatus::Initiated = true;
  AchievementStatus::TotalPoints = 1000;  // the player leads: the range starts at rank 0
  LeaderboardController& c = Open();
  lark::Log::ClearCaptured();
  c.Next();
  lark::Runtime::Reset();  // closed before the page arrives: its rows are gone
  lark::services::GameServices::Get().RunUntilIdle();
  EXPECT_EQ(calls_->Taken("Page"), std::vector<std::string>{"Page LarkspurAchievements 11 11"});
  EXPECT_TRUE(LogLines().empty());
}

INSTANTIATE_TEST_SUITE_P(Backends, ScreenTest,
                         ::testing::Values(Backend::Embedded, Backend::ServiceOnSqlite, Backend::ServiceOnRedis),
                         BackendName);

TEST(LeaderboardNumbers, WholeNumbersTakeTheSeparatorEveryThreeDigits) {
  struct Case {
    double value;
    const char* separator;
    const char* text;
  };
  const Case cases[] = {{0, ",", "0"},
                        {999, ",", "999"},
                        {1000, ",", "1,000"},
                        {12345, ",", "12,345"},
                        {12345.6, ",", "12,346"},
                        {1234567, ".", "1.234.567"},
                        {-4500, ",", "-4,500"},
                        {2147483647, " ", "2 147 483 647"}};
  for (const Case& c : cases) EXPECT_EQ(LeaderboardController::WholeWithSeparators(c.value, c.separator), c.text);
  EXPECT_EQ(LeaderboardController::PlainNumber(12345), "12345");
  EXPECT_EQ(LeaderboardController::PlainNumber(2.5), "2.5");
}

TEST(TotalsPanels, DistanceAndCrashLines) {
  lark::Localization::SetLanguage("en");
  struct Case {
    std::int32_t km;
    bool metric;
    const char* line;
  };
  const Case cases[] = {{10, true, "Distance:10 km"},
                        {10, false, "Distance:6 mi"},
                        {0, false, "Distance:0 mi"},
                        {325, false, "Distance:201 mi"}};
  for (const Case& c : cases) EXPECT_EQ(ShowScore::DistanceLine(c.km, c.metric), c.line);
  EXPECT_EQ(ShowScore::CrashesLine(12), "Crashes:12");
}

TEST_P(ScreenTest, ThePanelsShowTheDeviceTotalsInTheStoredUnits) {
  lark::SettingsStore::SetString(keys::Metric, "False");
  lark::SettingsStore::SetInt(keys::DistanceTraveled, 10);
  lark::SettingsStore::SetInt(keys::Crashes, 3);
  lark::SettingsStore::SetInt(keys::Score, 1234);
  Open();
  auto* show = lark::Runtime::Get().FindFirst<ShowScore>();
  auto* device = lark::Runtime::Get().FindFirst<DeviceScoresPanel>();
  ASSERT_TRUE(show && device);
  show->OnInterface();
  device->OnInterface();
  EXPECT_EQ(show->DistanceText->text(), "Distance:6 mi");
  EXPECT_EQ(show->CrashesText->text(), "Crashes:3");
  EXPECT_EQ(device->ScoreText->text(), "Score: 1234");
  EXPECT_EQ(device->DistanceText->text(), "Distance:6 mi");
}

}  // namespace
}  // namespace larkspur::test
