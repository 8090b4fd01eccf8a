// The loading picture's ticket (the date and the journey of the level being loaded) and its
// tips (a random one each time the panel shows, its picture at the tip's own scale).
#include <gtest/gtest.h>

#include "core/Device.h"
#include "core/Runtime.h"
#include "game/train/TrainFixture.h"
#include "stations/TicketManager.h"
#include "stations/TipController.h"

namespace larkspur::test {
namespace {

using LoadingPicture = TrainTest;

TEST_F(LoadingPicture, TheTicketNamesTheJourneyOfTheLevelRequested) {
  struct Case {
    const char* level;  // nullptr: no request stored
    const char* from;
    const char* to;
  };
  auto& rt = lark::Runtime::Get();
  auto& ticketObj = rt.CreateObject("Ticket");
  auto& ticket = ticketObj.AddComponent<TicketManager>();
  ticket.FromCity = ticketObj.AddComponent<lark::ui::Text>();
  auto& toObj = rt.CreateObject("To", &ticketObj);
  ticket.ToCity = toObj.AddComponent<lark::ui::Text>();
  auto& dateObj = rt.CreateObject("Date", &ticketObj);
  ticket.DateText = dateObj.AddComponent<lark::ui::Text>();
  auto& builder = rt.CreateObject("Builder Loading", &ticketObj);
  builder.SetActiveFlag(false);
  ticket.BuilderLoading = builder;
  lark::Device::SetClock([] {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 7;
    return t;
  });
  for (const Case& c : {Case{nullptr, "Plymouth", "Exeter"}, Case{"FarmLand", "Denver", "Indianapolis"},
                        Case{"Desert", "Tucson", "Yuma"}, Case{"Subway", "City Hall", "Central Terminal"},
                        Case{"Japan", "\xC5\x8Cmiya", "Utsunomiya"}, Case{"LasVegas", "Barstow", "Las Vegas"},
                        Case{"Austria", "Vienna", "Bohumin"}, Case{"ShuntingYard", "Plymouth", "Exeter"},
                        Case{"CustomEnvironment", "Plymouth", "Exeter"}}) {
    if (c.level) lark::SettingsStore::SetString("LevelRequested", c.level);
    Frames(1);
    EXPECT_EQ(ticket.FromCity->text(), c.from) << (c.level ? c.level : "none");
    EXPECT_EQ(ticket.ToCity->text(), c.to) << (c.level ? c.level : "none");
    EXPECT_EQ(ticket.DateText->text(), "07-Mar-2026");
  }
  // Only the creative mode's environment adds the builder's panel.
  EXPECT_TRUE(builder.ActiveFlag());
  lark::Device::SetClock({});
}

TEST_F(LoadingPicture, TheDateReadsDayMonthYear) {
  struct Case {
    int year, month, day;
    const char* text;
  };
  for (const Case& c :
       {Case{2026, 0, 1, "01-Jan-2026"}, Case{1999, 11, 31, "31-Dec-1999"}, Case{2030, 8, 15, "15-Sep-2030"}}) {
    std::tm t{};
    t.tm_year = c.year - 1900;
    t.tm_mon = c.month;
    t.tm_mday = c.day;
    EXPECT_EQ(TicketManager::TicketDate(t), c.text);
  }
}

struct TipsTest : TrainTest {
  TipController* tips = nullptr;
  lark::ui::Image* picture = nullptr;
  void Panel(std::vector<std::string> editorTips) {
    auto& panel = lark::Runtime::Get().CreateObject("Tip Panel");
    panel.SetActiveFlag(false);
    tips = &panel.AddComponent<TipController>();
    tips->TipText = std::move(editorTips);
    tips->TipScreenText = panel.AddComponent<lark::ui::Text>();
    auto& pic = lark::Runtime::Get().CreateObject("Tip Picture", &panel);
    picture = &pic.AddComponent<lark::ui::Image>();
    tips->TipScreenSprite = *picture;
    for (int i = 0; i < 19; ++i) tips->TipSprites.push_back("tip" + std::to_string(i));
  }
  void Show() {
    tips->gameObject().SetActiveFlag(false);
    tips->gameObject().SetActiveFlag(true);
    Frames(1);
  }
};

TEST_F(TipsTest, AnEmptyEditorListShowsNothingFirstThenTheBuiltInTips) {
  Panel({});
  tips->TipScreenText->SetText("unchanged");
  Show();
  EXPECT_EQ(tips->TipScreenText->text(), "unchanged");
  EXPECT_EQ(tips->TipText.size(), 19u);
  Show();
  const auto& builtIn = TipController::BuiltInTips();
  EXPECT_EQ(tips->TipScreenText->text(), builtIn[static_cast<std::size_t>(tips->TipIndex)].text);
}

TEST_F(TipsTest, EachTipsPictureTakesItsOwnScale) {
  Panel({"an editor tip"});
  Show();
  EXPECT_EQ(tips->TipScreenText->text(), "an editor tip");
  struct Case {
    int tip;
    float scale;
  };
  for (const Case& c : {Case{17, 0.4f}, Case{6, 0.5f}, Case{13, 0.04f}, Case{16, 0.1f}, Case{0, 0.25f}}) {
    for (int tries = 0; tries < 2000 && tips->TipIndex != c.tip; ++tries) tips->SetTip();
    ASSERT_EQ(tips->TipIndex, c.tip);
    EXPECT_EQ(picture->Picture, "tip" + std::to_string(c.tip));
    EXPECT_EQ(picture->transform().localScale(), glm::vec3(c.scale)) << c.tip;
  }
  // The two tips written with two blanks after their first full stop keep them.
  EXPECT_NE(std::string(TipController::BuiltInTips()[15].text).find("crash.  This"), std::string::npos);
  EXPECT_NE(std::string(TipController::BuiltInTips()[18].text).find("train.  This"), std::string::npos);
}

}  // namespace
}  // namespace larkspur::test
