// The achievements screen (pages, medals, total, forgetting progress) and the level's
// achievement pop-up (announcing, giving way to the mission help message).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/Attributes.h"
#include "core/Log.h"
#include "core/Runtime.h"
#include "progress/AchievementController.h"
#include "progress/AchievementMessage.h"
#include "progress/AchievementStatus.h"
#include "store/SettingsStore.h"
#include "ui/UiBuilder.h"

namespace larkspur::test {
namespace {

namespace ui = lark::ui;
using lark::SettingsStore;

// The mission help message as the pop-up sees it.
class StandInHelp : public HelpMessage {
 public:
  bool showing = false;
  bool IsShowing() const override { return showing; }
};

struct AchievementScreensTest : ::testing::Test {
  std::filesystem::path dir;
  void SetUp() override {
    lark::Log::SetEcho(false);
    lark::Log::SetFile("-");
    lark::Runtime::Reset();
    dir = std::filesystem::temp_directory_path() / ("lark-achievement-screens-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    SettingsStore::Open(dir.string());
    const lark::ClassInfo* info = lark::ClassRegistry::Get().Find("AchievementStatus");
    ASSERT_NE(info, nullptr);
    for (const lark::StaticFieldInfo& f : info->statics) f.set(lark::Value(0));
    AchievementStatus::AchievementList.clear();
  }
  void TearDown() override {
    lark::Runtime::Reset();
    SettingsStore::Close();
    std::filesystem::remove_all(dir);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) lark::Runtime::Get().Step(1.0 / 60);
  }
  static void Load(std::function<void(lark::Scene&)> build) {
    lark::Runtime::Get().RegisterScene({"Screen", 500, "", std::move(build)});
    auto load = lark::Runtime::Get().QueueSceneLoad("Screen");
    for (int i = 0; i < 100 && !load->done; ++i) Frames(1);
    ASSERT_TRUE(load->done);
    Frames(1);
  }

  // The screen: one label of each kind and one medal per row.
  static AchievementController& Screen(int rows = 6) {
    Load([rows](lark::Scene& s) {
      auto& canvas = s.CreateObject("Canvas");
      canvas.AddComponent<ui::Canvas>();
      auto& c = s.CreateObject("Achievements").AddComponent<AchievementController>();
      for (int r = 0; r < rows; ++r) {
        c.AchievementTitles.emplace_back(ui::AddText(canvas, "Title" + std::to_string(r), {}, "x"));
        c.AchievementValues.emplace_back(ui::AddText(canvas, "Value" + std::to_string(r), {}, "x"));
        c.AchievementDescriptions.emplace_back(ui::AddText(canvas, "Description" + std::to_string(r), {}, "x"));
        c.AchievementImage.emplace_back(ui::AddImage(canvas, "Medal" + std::to_string(r), {}, "trophy"));
      }
      c.TotalAchievementPoints = &ui::AddText(canvas, "Total", {}, "");
    });
    return *lark::Runtime::Get().FindFirst<AchievementController>();
  }
};

TEST_F(AchievementScreensTest, NextPageWalksAll54ThenAnEmptyPageThenTheFirst) {
  AchievementController& screen = Screen();
  ASSERT_EQ(AchievementStatus::AchievementList.size(), 54u);
  std::vector<int> seen{screen.DisplayIndex};
  for (int i = 0; i < 10; ++i) {
    screen.NextPage();
    seen.push_back(screen.DisplayIndex);
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 6, 12, 18, 24, 30, 36, 42, 48, 54, 0}));
  // Each page shows its achievements in list order.
  for (int page = 0; page < 9; ++page) {
    screen.DisplayIndex = page * 6;
    screen.DisplayAchievementList();
    for (int r = 0; r < 6; ++r) {
      const Achievement& a = AchievementStatus::AchievementList[static_cast<std::size_t>(page * 6 + r)];
      EXPECT_EQ(screen.AchievementTitles[r]->text(), a.AchievementTitle);
      EXPECT_EQ(screen.AchievementValues[r]->text(), std::to_string(a.AchievementValue));
      EXPECT_EQ(screen.AchievementDescriptions[r]->text(), a.AchievementDescription);
      EXPECT_TRUE(screen.AchievementImage[r]->gameObject().ActiveFlag());
    }
  }
  // The page past the end: empty rows, no medals.
  screen.DisplayIndex = 48;
  screen.NextPage();
  for (int r = 0; r < 6; ++r) {
    EXPECT_EQ(screen.AchievementTitles[r]->text(), "");
    EXPECT_EQ(screen.AchievementValues[r]->text(), "");
    EXPECT_FALSE(screen.AchievementImage[r]->gameObject().ActiveFlag());
  }
}

TEST_F(AchievementScreensTest, PreviousFromTheFirstPageJumpsNearTheEndThenWalksBackToTheStart) {
  AchievementController& screen = Screen();
  std::vector<int> seen;
  for (int i = 0; i < 10; ++i) {
    screen.PrevPage();
    seen.push_back(screen.DisplayIndex);
  }
  EXPECT_EQ(seen, (std::vector<int>{46, 40, 34, 28, 22, 16, 10, 4, 0, 46}));
  screen.DisplayIndex = 46;
  screen.DisplayAchievementList();
  EXPECT_EQ(screen.AchievementTitles[5]->text(), AchievementStatus::AchievementList[51].AchievementTitle);
}

TEST_F(AchievementScreensTest, MedalsAreGoldWhenEarnedAndGreyOtherwiseAndTheTotalCountsEarnedPoints) {
  AchievementController& screen = Screen();
  EXPECT_EQ(screen.TotalAchievementPoints->text(), "0");
  for (int r = 0; r < 6; ++r) EXPECT_EQ(screen.AchievementImage[r]->Color, AchievementController::kNotEarnedColor);

  const Achievement& second = AchievementStatus::AchievementList[1];
  AchievementStatus::EarnAchievements(second.AchievementTitle);
  screen.ShowAchievements();
  EXPECT_EQ(screen.AchievementImage[1]->Color, AchievementController::kEarnedColor);
  EXPECT_EQ(screen.AchievementImage[0]->Color, AchievementController::kNotEarnedColor);
  EXPECT_EQ(screen.TotalAchievementPoints->text(), std::to_string(second.AchievementValue));
}

TEST_F(AchievementScreensTest, ForgettingAllProgressLeavesThePageUntilItIsTurned) {
  AchievementStatus::InitiateAchievements();
  AchievementStatus::EarnAchievements(AchievementStatus::AchievementList[0].AchievementTitle);
  AchievementController& screen = Screen();
  ASSERT_EQ(screen.AchievementImage[0]->Color, AchievementController::kEarnedColor);
  screen.DeleteAllAchievements();
  EXPECT_FALSE(AchievementStatus::AchievementList[0].Earned);
  EXPECT_EQ(screen.AchievementImage[0]->Color, AchievementController::kEarnedColor);
  screen.NextPage();
  screen.PrevPage();
  EXPECT_EQ(screen.AchievementImage[0]->Color, AchievementController::kNotEarnedColor);
  EXPECT_EQ(screen.TotalAchievementPoints->text(), "0");
}

TEST_F(AchievementScreensTest, ShortRowListsAreEachWalkedToTheirOwnLength) {
  AchievementController& screen = Screen(3);
  screen.NextPage();  // still moves by a page of six
  EXPECT_EQ(screen.DisplayIndex, 6);
  EXPECT_EQ(screen.AchievementTitles[2]->text(), AchievementStatus::AchievementList[8].AchievementTitle);
}

// --- The pop-up

struct PopupTest : AchievementScreensTest {
  AchievementMessage* popup = nullptr;
  StandInHelp* help = nullptr;
  lark::GameObject* box = nullptr;
  void Level(bool withHelp = true) {
    Load([withHelp](lark::Scene& s) {
      auto& canvas = s.CreateObject("Canvas");
      canvas.AddComponent<ui::Canvas>();
      auto& box = ui::AddPanel(canvas, "Box", {});
      auto& m = canvas.AddComponent<AchievementMessage>();
      m.MessageBox = box.gameObject();
      m.AchievementTitle = &ui::AddText(box.gameObject(), "Title", {}, "");
      m.AchievementValue = &ui::AddText(box.gameObject(), "Value", {}, "");
      m.AchievementDescription = &ui::AddText(box.gameObject(), "Description", {}, "");
      if (withHelp) m.MyMissionMessage = &s.CreateObject("Help").AddComponent<StandInHelp>();
    });
    popup = lark::Runtime::Get().FindFirst<AchievementMessage>();
    help = lark::Runtime::Get().FindFirst<StandInHelp>();
    box = popup->MessageBox.Get();
  }
};

TEST_F(PopupTest, TwoEarnedInOneFrameAreBothReportedTheBoxShowsTheSecondAndHidesFourSecondsLater) {
  Level();
  EXPECT_FALSE(box->ActiveFlag());
  AchievementStatus::EarnAchievements("Baby Steps");
  AchievementStatus::EarnAchievements("Crasher");
  Frames(1);
  EXPECT_TRUE(AchievementStatus::FindAchievement("Baby Steps")->Reported);
  EXPECT_TRUE(AchievementStatus::FindAchievement("Crasher")->Reported);
  EXPECT_EQ(SettingsStore::GetString("Baby StepsReported"), "True");
  EXPECT_EQ(SettingsStore::GetString("CrasherReported"), "True");
  EXPECT_TRUE(box->ActiveFlag());
  EXPECT_TRUE(popup->Showing);
  // The second in list order is the last one written into the box.
  const bool crasherLater =
      AchievementStatus::FindAchievement("Crasher") > AchievementStatus::FindAchievement("Baby Steps");
  EXPECT_EQ(popup->AchievementTitle->text(), crasherLater ? "Crasher" : "Baby Steps");
  EXPECT_EQ(popup->AchievementValue->text(), "5");
  Frames(60 * 4 - 10);
  EXPECT_TRUE(popup->Showing);
  Frames(12);
  EXPECT_FALSE(popup->Showing);
  EXPECT_FALSE(box->ActiveFlag());
}

TEST_F(PopupTest, WaitsWhileTheMissionMessageShowsThenAnnounces) {
  Level();
  help->showing = true;
  AchievementStatus::EarnAchievements("Baby Steps");
  Frames(30);
  EXPECT_FALSE(popup->Showing);
  EXPECT_FALSE(AchievementStatus::FindAchievement("Baby Steps")->Reported);
  help->showing = false;
  Frames(1);
  EXPECT_TRUE(popup->Showing);
  EXPECT_EQ(popup->AchievementTitle->text(), "Baby Steps");
}

TEST_F(PopupTest, WithoutAMissionMessageNothingIsAnnounced) {
  Level(false);
  AchievementStatus::EarnAchievements("Baby Steps");
  Frames(5);
  EXPECT_FALSE(popup->Showing);
  EXPECT_FALSE(AchievementStatus::FindAchievement("Baby Steps")->Reported);
}

TEST_F(PopupTest, AnAchievementEarnedEarlierIsAnnouncedInTheNextLevelWithAPopup) {
  AchievementStatus::InitiateAchievements();
  AchievementStatus::EarnAchievements("Baby Steps");  // in a scene without a pop-up
  Level();
  EXPECT_TRUE(popup->Showing);
  EXPECT_EQ(popup->AchievementTitle->text(), "Baby Steps");
}

}  // namespace
}  // namespace larkspur::test
