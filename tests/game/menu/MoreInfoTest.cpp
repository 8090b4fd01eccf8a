// The information screen's notice (this year) and version, and the more-games screen, which
// earns "#1 Fan" when it opens.
#include <gtest/gtest.h>

#include "core/Device.h"
#include "game/train/TrainFixture.h"
#include "input/Input.h"
#include "interface/DrivingHints.h"
#include "menu/MoreInfoController.h"
#include "progress/AchievementStatus.h"
#include "store/SettingsStore.h"
#include "ui/Button.h"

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

// The information screen's "Driving Hints" shows the hints of a first drive in place; a press
// closes them, and the stored flag of the first drive stays as it was.
TEST_F(InfoScreens, TheInformationScreenShowsTheDrivingHintsAgain) {
  lark::SettingsStore::SetInt("DrivingHintsShown", 1);
  ASSERT_TRUE(lark::Runtime::Get().LoadScene("MoreInfo"));
  Frames(2);
  auto* hints = lark::Runtime::Get().FindFirst<DrivingHints>();
  ASSERT_TRUE(hints);
  EXPECT_FALSE(hints->Showing);
  auto* button = lark::Runtime::Get().Find("Screen Card/HintsButton", lark::Inactive::Include);
  if (!button) {
    for (auto* b : lark::Runtime::Get().FindAll<lark::ui::Button>())
      if (b->gameObject().name == "HintsButton") button = &b->gameObject();
  }
  ASSERT_TRUE(button);
  ASSERT_TRUE(button->FindComponent<lark::ui::Button>()->Press());
  Frames(1);
  EXPECT_TRUE(hints->Showing);
  EXPECT_NE(hints->SpeedHint->text().find("lever"), std::string::npos) << hints->SpeedHint->text();
  Frames(1);
  lark::Input::BeginFrame();
  lark::Input::SetKey("space", true);
  Frames(1);
  lark::Input::SetKey("space", false);
  EXPECT_FALSE(hints->Showing);
  EXPECT_EQ(lark::SettingsStore::GetInt("DrivingHintsShown"), 1);
}

}  // namespace
}  // namespace larkspur::test
