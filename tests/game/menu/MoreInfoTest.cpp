// The information screen's notice (this year) and version, and the more-games screen, which
// earns "#1 Fan" when it opens.
#include <gtest/gtest.h>

#include "core/Device.h"
#include "game/train/TrainFixture.h"
#include "menu/MoreInfoController.h"
#include "progress/AchievementStatus.h"

namespace larkspur::test {
namespace {

using InfoScreens = TrainTest;

TEST_F(InfoScreens, TheNoticeCarriesThisYearAndTheVersionLineTheProgramsVersion) {
  for (int year : {2026, 2031}) {
    lark::Device::SetClock([year] {
      std::tm t{};
      t.tm_year = year - 1900;
      t.tm_mday = 1;
      return t;
    });
    ASSERT_TRUE(lark::Runtime::Get().LoadScene("MoreInfo"));
    Frames(2);
    auto* screen = lark::Runtime::Get().FindFirst<MoreInfoController>();
    ASSERT_TRUE(screen && screen->NoticeText && screen->VersionText);
    EXPECT_NE(screen->NoticeText->text().find(std::to_string(year)), std::string::npos) << screen->NoticeText->text();
    EXPECT_EQ(screen->VersionText->text().rfind("Version: ", 0), 0u);
    EXPECT_GT(screen->VersionText->text().size(), std::string("Version: ").size());
  }
  lark::Device::SetClock({});
}

TEST_F(InfoScreens, OpeningMoreGamesEarnsNumberOneFanAndBackReturnsToTheMenu) {
  AchievementStatus::InitiateAchievements();
  AchievementStatus::DeleteAllAchievments();
  EXPECT_FALSE(AchievementStatus::isAchievementEarned("#1 Fan"));
  ASSERT_TRUE(lark::Runtime::Get().LoadScene("MoreGames"));
  Frames(2);
  EXPECT_TRUE(AchievementStatus::isAchievementEarned("#1 Fan"));
  EXPECT_EQ(lark::SettingsStore::GetString("#1 Fan"), "True");
  lark::Runtime::Get().FindFirst<MoreGamesController>()->LoadMainMenu();
  Frames(3);
  EXPECT_EQ(lark::Runtime::Get().activeScene().name(), "Menu3d");
}

}  // namespace
}  // namespace larkspur::test
