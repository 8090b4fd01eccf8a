// The mission list, its reward tiers and the details panel: counting the completed missions,
// the progress text, the tier colours, the details of a mission and starting it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/Log.h"
#include "core/Runtime.h"
#include "foundation/StoredKeys.h"
#include "missions/MissionCatalogue.h"
#include "missions/MissionDetailsGUI.h"
#include "missions/MissionListGUI.h"
#include "missions/MissionRewards.h"
#include "store/SettingsStore.h"
#include "ui/UiBuilder.h"

namespace larkspur::test {
namespace {

namespace ui = lark::ui;
using lark::SettingsStore;

// Checks the mission screens through the texts, pictures, colours and stored settings they leave
// behind. Open stores the completed missions, builds a scene with the list, the details panel and
// the rewards wired together, runs one frame and keeps pointers to the three components. The tests
// then call StartMission on the list, which fills the details panel, and StartLevel on the
// details, which stores the request. The settings store carries state between the steps, so it
// must be open before Open is called and filled before the scene loads.
constexpr glm::vec4 kEditorGrey{0.3f, 0.3f, 0.3f, 1.0f};

// The store lives in a temporary directory named after the process id, so test processes running
// side by side do not share settings.
struct MissionScreensTest : ::testing::Test {
  std::filesystem::path dir;
  // These three point into the loaded scene and are set by Open. They are of no use after the
  // runtime is reset, so a test that calls SetUp again must call Open again before using them.
  MissionListGUI* list = nullptr;
  MissionDetailsGUI* details = nullptr;
  MissionRewards* rewards = nullptr;

  void SetUp() override {
    lark::Log::SetEcho(false);
    lark::Log::SetFile("-");
    lark::Runtime::Reset();
    dir = std::filesystem::temp_directory_path() / ("lark-mission-screens-" + std::to_string(::getpid()));
    // The directory name is the same for all tests of one process, so leftovers are removed before
    // the store opens.
    std::filesystem::remove_all(dir);
    SettingsStore::Open(dir.string());
  }
  void TearDown() override {
    // The runtime goes first, so components being torn down still find the store open; the files
    // go last, once the store has closed.
    lark::Runtime::Reset();
    SettingsStore::Close();
    std::filesystem::remove_all(dir);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) lark::Runtime::Get().Step(1.0 / 60);
  }
  // The screen with 35 buttons, opened with these missions completed.
  void Open(std::initializer_list<int> completed) {
    // Stored before the scene loads, so the list finds the completed missions when it starts.
    for (int id : completed) SettingsStore::SetInt(keys::Mission(id), 1);
    // The builder captures nothing and runs when the scene is loaded, so the components are looked
    // up afterwards with FindFirst.
    lark::Runtime::Get().RegisterScene({"Missions", 5, "", [](lark::Scene& s) {
                                          auto& canvas = s.CreateObject("Canvas");
                                          canvas.AddComponent<ui::Canvas>();
                                          auto& screen = s.CreateObject("Screen");
                                          auto& l = screen.AddComponent<MissionListGUI>();
                                          auto& d = screen.AddComponent<MissionDetailsGUI>();
                                          auto& r = screen.AddComponent<MissionRewards>();
                                          // Despite its name, LevelUnlocked is the picture
                                          // expected on a completed mission's button, and
                                          // LevelLocked the one on a mission still to be done.
                                          l.LevelUnlocked = "check";
                                          l.LevelLocked = "play";
                                          // Index i belongs to mission i + 1: button 6 is mission
                                          // 7, with "Name 7" and "level7".
                                          for (int i = 0; i < 35; ++i) {
                                            l.MissionButtons.emplace_back(
                                                ui::AddImage(canvas, "B" + std::to_string(i), {}, ""));
                                            l.MissionNames.push_back("Name " + std::to_string(i + 1));
                                            // Odd indices are freight: mission 8 has index 7 and 7
                                            // % 2 = 1, so freight; mission 7 has index 6 and gives
                                            // 0, so passengers.
                                            l.MissionFreight.push_back(i % 2);
                                            d.LevelImages.push_back("level" + std::to_string(i + 1));
                                          }
                                          l.GUIMissionList = s.CreateObject("List");
                                          l.GUIMissionDetails = s.CreateObject("Details");
                                          l.MyMissionDetailGUI = &d;
                                          l.MissionProgressText = &ui::AddText(canvas, "Progress", {}, "");
                                          d.MissionIDText = &ui::AddText(canvas, "Id", {}, "");
                                          d.MissionNameText = &ui::AddText(canvas, "Name", {}, "");
                                          d.MissionCompletion = &ui::AddText(canvas, "Completion", {}, "");
                                          d.MissionStock = &ui::AddText(canvas, "Stock", {}, "");
                                          d.MissionLevel = &ui::AddImage(canvas, "Level", {}, "");
                                          d.MissionStockImage1 = &ui::AddImage(canvas, "Stock1", {}, "");
                                          d.MissionStockImage2 = &ui::AddImage(canvas, "Stock2", {}, "");
                                          d.FreightStock = "freight";
                                          d.PassengerStock = "passenger";
                                          r.MyMissionListGUI = &l;
                                          // Loops over the addresses of the reference fields, so
                                          // one body can create a widget and store it in the
                                          // field.
                                          for (auto* t : {&r.Text0, &r.Text10, &r.Text20, &r.Text30}) {
                                            auto& text = ui::AddText(canvas, "Tier", {}, "");
                                            // A starting colour other than the reached green, so a
                                            // tier left alone can be told from one that was
                                            // coloured.
                                            text.Color = kEditorGrey;
                                            *t = &text;
                                          }
                                          for (auto* a : {&r.Arrow10, &r.Arrow20, &r.Arrow30}) {
                                            auto& arrow = ui::AddImage(canvas, "Arrow", {}, "arrow_right", kEditorGrey);
                                            *a = &arrow;
                                          }
                                        }});
    // ASSERT_TRUE needs a function that returns void, so Open hands its results over through the
    // fixture's fields.
    ASSERT_TRUE(lark::Runtime::Get().LoadScene("Missions"));
    // The components get one frame to count the missions and fill the widgets before anything is
    // read.
    Frames(1);
    list = lark::Runtime::Get().FindFirst<MissionListGUI>();
    details = lark::Runtime::Get().FindFirst<MissionDetailsGUI>();
    rewards = lark::Runtime::Get().FindFirst<MissionRewards>();
  }
};

TEST_F(MissionScreensTest, CountingTheCompletedMissions) {
  struct Case {
    std::initializer_list<int> completed;
    const char* progress;
    int count;
    std::initializer_list<int> reached;  // tiers coloured
  };
  // Bytes over 255, so 0x21 is 33 / 255, about 0.129. The colours are compared exactly, and
  // HtmlColours holds "#21CC69" to these same values.
  const glm::vec4 green{0x21 / 255.0f, 0xCC / 255.0f, 0x69 / 255.0f, 1.0f};
  // A tier is reached at its number, not above it: 10 completed colours tiers 0 and 10, and 30
  // colours all four. Tier 0 is coloured even with nothing completed.
  for (const Case& c : {Case{{}, "0/35", 0, {0}}, Case{{3, 7}, "2/35", 2, {0}},
                        Case{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "10/35", 10, {0, 10}},
                        Case{{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                              16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30},
                             "30/35",
                             30,
                             {0, 10, 20, 30}}}) {
    // Gives the case an empty store and a fresh runtime. gtest has already called SetUp and will
    // call TearDown after the loop, so both must work twice in a row.
    SetUp();
    Open(c.completed);
    EXPECT_EQ(list->MissionProgressText->text(), c.progress);
    EXPECT_EQ(list->GetMissionsCompleted(), c.count);
    EXPECT_EQ(SettingsStore::GetInt(keys::MissionsCompleted), c.count);
    // In the first case the count is 0, so this tells a stored 0 from a key that was not written.
    EXPECT_TRUE(SettingsStore::HasKey(keys::MissionsCompleted));
    for (int i = 0; i < 35; ++i) {
      const bool done = std::find(c.completed.begin(), c.completed.end(), i + 1) != c.completed.end();
      EXPECT_EQ(list->MissionButtons[i]->Picture, done ? "check" : "play") << c.progress << " button " << i;
    }
    const lark::Ref<ui::Text>* texts[] = {&rewards->Text0, &rewards->Text10, &rewards->Text20, &rewards->Text30};
    // Tier 0 has no arrow; the null entry keeps the index equal to that of the texts, where t
    // stands for t * 10 missions.
    const lark::Ref<ui::Image>* arrows[] = {nullptr, &rewards->Arrow10, &rewards->Arrow20, &rewards->Arrow30};
    for (int t = 0; t < 4; ++t) {
      const bool reached = std::find(c.reached.begin(), c.reached.end(), t * 10) != c.reached.end();
      const glm::vec4 colour = reached ? green : kEditorGrey;
      EXPECT_EQ((*texts[t])->Color, colour) << c.progress << " tier " << t * 10;
      if (arrows[t]) {
        EXPECT_EQ((*arrows[t])->Color, colour) << c.progress << " arrow " << t * 10;
      }
    }
    TearDown();
  }
}

TEST_F(MissionScreensTest, TheDetailsOfAMission) {
  Open({3, 7});
  // Only opens the panel and hides the list; the level is not requested until StartLevel.
  list->StartMission(7);
  EXPECT_TRUE(list->GUIMissionDetails->ActiveFlag());
  EXPECT_FALSE(list->GUIMissionList->ActiveFlag());
  EXPECT_EQ(details->MissionIDText->text(), "7");
  EXPECT_EQ(details->MissionNameText->text(), "Name 7");
  // Completion is shown as the stored number: mission 7 was passed to Open and gives "1", while
  // mission 8 below gives "0".
  EXPECT_EQ(details->MissionCompletion->text(), "1");
  EXPECT_EQ(details->MissionStock->text(), "Passenger");
  EXPECT_EQ(details->MissionStockImage1->Picture, "passenger");
  EXPECT_EQ(details->MissionStockImage2->Picture, "passenger");
  EXPECT_EQ(details->MissionLevel->Picture, "level7");
  // Opened over mission 7 without cancelling first, so the panel must replace the old values.
  list->StartMission(8);
  EXPECT_EQ(details->MissionCompletion->text(), "0");
  EXPECT_EQ(details->MissionStock->text(), "Freight");
  list->CalncelStartMission();
  EXPECT_FALSE(list->GUIMissionDetails->ActiveFlag());
  EXPECT_TRUE(list->GUIMissionList->ActiveFlag());
}

TEST_F(MissionScreensTest, StartingAMissionRequestsItAndItsLevel) {
  struct Case {
    int id;
    const char* level;  // stored "LevelRequested" afterwards
  };
  // Mission 36 lies past the 35 buttons, and its expected level is the one stored beforehand. Its
  // id and the mission option must still be stored.
  for (Case c : {Case{1, "FarmLand"}, Case{4, "FarmLand"}, Case{26, "ShuntingYard"}, Case{30, "EnglishCountry"},
                 Case{35, "PolishLevel"}, Case{36, "Desert"}}) {
    SetUp();
    Open({});
    // For missions 1 to 35 in the table the expected level differs from this one, so a write that
    // did not happen would show.
    SettingsStore::SetString(keys::LevelRequested, "Desert");
    list->StartMission(c.id);
    details->StartLevel();
    EXPECT_EQ(SettingsStore::GetInt(keys::MissionOption), 1) << c.id;
    EXPECT_EQ(SettingsStore::GetInt(keys::RequestedMissionID), c.id);
    EXPECT_EQ(SettingsStore::GetString(keys::LevelRequested), c.level) << c.id;
    TearDown();
  }
}

TEST_F(MissionScreensTest, HtmlColours) {
  glm::vec4 out{0.0f};
  EXPECT_TRUE(MissionRewards::ParseHtmlColor("#21CC69", out));
  EXPECT_EQ(out, glm::vec4(0x21 / 255.0f, 0xCC / 255.0f, 0x69 / 255.0f, 1.0f));
  // Eight digits carry alpha in the last byte: 0x80 is 128, so alpha is 128 / 255. Six digits give
  // alpha 1. Lower-case digits are accepted too.
  EXPECT_TRUE(MissionRewards::ParseHtmlColor("#ff000080", out));
  EXPECT_FLOAT_EQ(out.a, 128 / 255.0f);
  // In turn: empty, no leading '#', five digits, a character that is not hexadecimal, and seven
  // digits.
  for (const char* bad : {"", "21CC69", "#21CC6", "#GG0000", "#21CC69F"}) {
    // Refilled before each try, so the check after it shows that a refused text leaves the
    // caller's colour unchanged.
    out = glm::vec4(0.5f);
    EXPECT_FALSE(MissionRewards::ParseHtmlColor(bad, out)) << bad;
    EXPECT_EQ(out, glm::vec4(0.5f)) << bad;
  }
}

}  // namespace
}  // namespace larkspur::test
