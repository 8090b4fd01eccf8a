// The options screen in a small fixture: the eleven drop-downs with their labels, as the
// screen's scene holds them, and the main menu of the menu tests before it.
#include "MenuFixture.h"
#include "menu/OptionsController.h"
#include "render/Quality.h"

namespace larkspur::test {
namespace {

using lark::SettingsStore;
namespace ui = lark::ui;

void BuildOptionsScreen(lark::Scene& s) {
  auto& c = s.CreateObject("Options").AddComponent<OptionsController>();
  auto& canvas = s.CreateObject("Canvas");
  canvas.AddComponent<ui::Canvas>();
  auto dropdown = [&](const char* name) { return &ui::AddDropdown(canvas, name, {}, {}); };
  auto label = [&](const char* name) { return &ui::AddText(canvas, name, {}, ""); };
  c.PeformaceLevelDropDown = dropdown("PeformaceLevelDropDown");
  c.LanguageDropDown = dropdown("LanguageDropDown");
  c.UnitsDropDown = dropdown("UnitsDropDown");
  c.SpeedDropdown = dropdown("SpeedDropdown");
  c.StartDropdown = dropdown("StartDropdown");
  c.DerailmentsDropdown = dropdown("DerailmentsDropdown");
  c.OppositeTrainDropdown = dropdown("OppositeTrainDropdown");
  c.TopSpeedDropdown = dropdown("TopSpeedDropdown");
  c.GameInterfaceDropdown = dropdown("GameInterfaceDropdown");
  c.LeaderboardsDropdown = dropdown("LeaderboardsDropdown");
  c.CameraAvoidanceDropdown = dropdown("CameraAvoidanceDropdown");
  c.PeformaceLevelLabel = label("PeformaceLevelLabel");
  c.LanguageLabel = label("LanguageLabel");
  c.UnitsLabel = label("UnitsLabel");
  c.SpeedLabel = label("SpeedLabel");
  c.StartLabel = label("StartLabel");
  c.DerailmentsLabel = label("DerailmentsLabel");
  c.OppositeTrainLabel = label("OppositeTrainLabel");
  c.TopSpeedLabel = label("TopSpeedLabel");
  c.GameInterfaceLabel = label("GameInterfaceLabel");
  c.LeaderboardsLabel = label("LeaderboardsLabel");
  c.CameraAvoidanceLabel = label("CameraAvoidanceLabel");
}

struct OptionsTest : MenuTest {
  void SetUp() override {
    MenuTest::SetUp();
    lark::Runtime::Get().RegisterScene({"Options", 3, "", BuildOptionsScreen});
    lark::Quality::SetLevel(2);
  }
  void TearDown() override {
    lark::Localization::SetLanguage("en");
    MenuTest::TearDown();
  }
  static OptionsController& Open() {
    EXPECT_TRUE(lark::Runtime::Get().LoadScene("Options"));
    Frames(2);
    return *lark::Runtime::Get().FindFirst<OptionsController>();
  }
  static std::string Stored(const char* key) {
    if (SettingsStore::KindOf(key) == lark::StoreKind::Int) return std::to_string(SettingsStore::GetInt(key));
    return SettingsStore::HasKey(key) ? SettingsStore::GetString(key) : "(absent)";
  }
  // What the screen has written, read back from the device after the store is reopened.
  static void Restart(const std::filesystem::path& dir) {
    SettingsStore::Close();
    SettingsStore::Open(dir.string());
  }
};

// After the menu's first start, opening the screen and leaving it stores every option as a
// fresh install has it; a device with 512 MB or less starts without oncoming trains.
TEST_F(OptionsTest, AFreshInstallStoresTheFirstStartValues) {
  struct Case {
    int memoryMB;
    const char* opposite;
  };
  for (Case c : {Case{3072, "True"}, Case{512, "False"}}) {
    SCOPED_TRACE(c.memoryMB);
    SettingsStore::Close();
    std::filesystem::remove_all(dir);
    SettingsStore::Open(dir.string());
    lark::Device::SetMemoryMB(c.memoryMB);
    OpenMenu();
    Open().BackToMenu();
    Frames(2);
    Restart(dir);
    EXPECT_EQ(Stored("Metric"), "True");
    EXPECT_EQ(Stored("Slider"), "True");
    EXPECT_EQ(Stored("StartStopped"), "False");
    EXPECT_EQ(Stored("CrashesEnabled"), "True");
    EXPECT_EQ(Stored("OppositeTrain"), c.opposite);
    EXPECT_EQ(Stored("RealSpeed"), "True");
    EXPECT_EQ(Stored("NewInterface"), "1");
    EXPECT_EQ(Stored("Leaderboards"), "True");
    EXPECT_EQ(Stored("CameraAvoidance"), "True");
    EXPECT_EQ(Stored("Lang"), "en");
    EXPECT_EQ(ActiveScene(), "Menu3d");
  }
}

// Each quality option stores its level name and shown text and applies its graphics level:
// "Very Low" shares level 1 with "Low".
TEST_F(OptionsTest, QualityOptionsStoreTheirNameAndApplyTheirLevel) {
  struct Case {
    int index;
    const char* name;
    const char* shown;
    int level;
  };
  for (Case c : {Case{0, "Very Low", "Very Low", 1}, Case{1, "Low", "Low", 1}, Case{2, "Medium", "Medium", 2},
                 Case{3, "High", "High", 3}, Case{4, "Very High", "Very High", 4}}) {
    SCOPED_TRACE(c.name);
    lark::Quality::SetLevel(0);
    OptionsController& o = Open();
    o.PeformaceLevelDropDown->SetValue(c.index);
    Frames(1);
    EXPECT_EQ(Stored("PerformanceLevel"), c.name);
    EXPECT_EQ(Stored("PerformanceLevelString"), c.shown);
    EXPECT_EQ(lark::Quality::CurrentLevel(), c.level);
    EXPECT_EQ(o.PeformaceLevelDropDown->value(), c.index);
  }
}

// A stored level the screen does not know is kept as it is, and the graphics level stays.
TEST_F(OptionsTest, AnUnknownQualityTextIsStoredUnchangedAndAppliesNothing) {
  SettingsStore::SetString("PerformanceLevel", "Ultra");
  lark::Quality::SetLevel(3);
  Open();
  EXPECT_EQ(Stored("PerformanceLevel"), "Ultra");
  EXPECT_EQ(lark::Quality::CurrentLevel(), 3);
}

// Every two-valued drop-down: option 0 stores true, option 1 false, except the train start,
// whose option 1 is "start stopped".
TEST_F(OptionsTest, DropdownIndicesMapToTheirStoredValues) {
  using Dropdown = lark::Ref<ui::Dropdown> OptionsController::*;
  struct Case {
    Dropdown dropdown;
    const char* key;
    const char* atZero;
    const char* atOne;
  };
  const Case cases[] = {
      {&OptionsController::UnitsDropDown, "Metric", "True", "False"},
      {&OptionsController::SpeedDropdown, "Slider", "True", "False"},
      {&OptionsController::StartDropdown, "StartStopped", "False", "True"},
      {&OptionsController::DerailmentsDropdown, "CrashesEnabled", "True", "False"},
      {&OptionsController::OppositeTrainDropdown, "OppositeTrain", "True", "False"},
      {&OptionsController::TopSpeedDropdown, "RealSpeed", "True", "False"},
      {&OptionsController::GameInterfaceDropdown, "NewInterface", "1", "0"},
      {&OptionsController::LeaderboardsDropdown, "Leaderboards", "True", "False"},
      {&OptionsController::CameraAvoidanceDropdown, "CameraAvoidance", "True", "False"},
  };
  OptionsController& o = Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    ui::Dropdown& d = *(o.*c.dropdown);
    const int startIndex = d.value();
    d.SetValue(1);
    Frames(1);
    EXPECT_EQ(Stored(c.key), c.atOne);
    EXPECT_EQ(d.value(), 1) << "the field sets the drop-down back every frame";
    d.SetValue(0);
    Frames(1);
    EXPECT_EQ(Stored(c.key), c.atZero);
    d.SetValue(startIndex);
    Frames(1);
  }
}

// Stored values read when the screen opens, including "NewInterface" 2 as the old layout.
TEST_F(OptionsTest, OpeningReadsTheStoredOptions) {
  struct Case {
    const char* key;
    const char* text;  // nullptr: the integer below
    int number;
    const char* field;
    bool expected;
  };
  const Case cases[] = {
      {"NewInterface", nullptr, 2, "NewInterface", false},    {"NewInterface", nullptr, 1, "NewInterface", true},
      {"NewInterface", nullptr, 0, "NewInterface", false},    {"Leaderboards", "False", 0, "Leaderboards", false},
      {"Leaderboards", "maybe", 0, "Leaderboards", true},     {"StartStopped", "True", 0, "StartStopped", true},
      {"StartStopped", "yes", 0, "StartStopped", false},      {"CrashesEnabled", "False", 0, "CrashesEnabled", false},
      {"CrashesEnabled", "True", 0, "CrashesEnabled", true},  {"Metric", "False", 0, "Metric", false},
      {"Slider", "False", 0, "SliderEnabled", false},         {"OppositeTrain", "False", 0, "OppositeTrain", false},
      {"RealSpeed", "False", 0, "RealSpeed", false},          {"CameraAvoidance", "False", 0, "CameraAvoidance", false},
      {"CameraAvoidance", "on", 0, "CameraAvoidance", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + (c.text ? c.text : std::to_string(c.number)));
    if (c.text)
      SettingsStore::SetString(c.key, c.text);
    else
      SettingsStore::SetInt(c.key, c.number);
    OptionsController& o = Open();
    EXPECT_EQ(lark::ReadFieldAs<bool>(o, c.field), c.expected);
    SettingsStore::DeleteKey(c.key);
  }
}

// Choosing French stores "fr"; it is the language at the next start.
TEST_F(OptionsTest, AChosenLanguageIsStoredAndKeptAtTheNextStart) {
  OptionsController& o = Open();
  ui::Dropdown& languages = *o.LanguageDropDown;
  int french = -1;
  for (int i = 0; i < static_cast<int>(languages.Options.size()); ++i) {
    if (languages.OptionText(i) ==
        "Fran\xc3\xa7"
        "ais")
      french = i;
  }
  ASSERT_GE(french, 0);
  languages.SetValue(french);
  Frames(1);
  EXPECT_EQ(lark::Localization::CurrentLanguage(), "fr");
  EXPECT_EQ(o.UnitsLabel->text(), lark::Localization::TextIn("fr", "Options.Units")) << "labels filled again";
  Restart(dir);
  EXPECT_EQ(Stored("Lang"), "fr");
  lark::Localization::SetLanguage("en");
  OpenMenu();
  EXPECT_EQ(lark::Localization::CurrentLanguage(), "fr");
}

// Matching a language option: its own name ignoring case, or the Latin-P Russian name for
// the language "ru" however the table spells it; no match changes nothing.
TEST_F(OptionsTest, LanguageOptionsMatchByNameIgnoringCaseAndTheLatinPRussian) {
  struct Case {
    const char* option;
    const char* expected;
  };
  const char* cyrillicRussian = "\xd0\xa0\xd1\x83\xd1\x81\xd1\x81\xd0\xba\xd0\xb8\xd0\xb9";  // Русский
  const char* latinPRussian = "P\xd1\x83\xd1\x81\xd1\x81\xd0\xba\xd0\xb8\xd0\xb9";           // Pусский
  const Case cases[] = {
      {latinPRussian, "ru"},
      {"\xd1\x80\xd1\x83\xd1\x81\xd1\x81\xd0\xba\xd0\xb8\xd0\xb9", "ru"},  // русский, by name ignoring case
      {"DEUTSCH", "de"},
      {"fran\xc3\xa7"
       "ais",
       "fr"},
      {"FRAN\xc3\x87"
       "AIS",
       "fr"},
      {"Klingon", "en"},
  };
  OptionsController& o = Open();
  o.languageTable = [&] {
    return std::vector<lark::LanguageInfo>{{"en", "English"},
                                           {"de", "Deutsch"},
                                           {"fr",
                                            "Fran\xc3\xa7"
                                            "ais"},
                                           {"ru", cyrillicRussian}};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    lark::Localization::SetLanguage("en");
    o.LanguageDropDown->SetOptions({"first", c.option});
    o.LanguageDropDown->SetValueSilently(0);
    o.LanguageDropDown->SetValue(1);
    EXPECT_EQ(lark::Localization::CurrentLanguage(), c.expected);
  }
}

// The screen writes every option each frame, but the store saves only what changed: a frame
// without a change leaves nothing pending.
TEST_F(OptionsTest, UnchangedFramesLeaveNothingToSave) {
  OptionsController& o = Open();
  EXPECT_EQ(SettingsStore::PendingChanges(), 0u);
  o.UnitsDropDown->SetValue(1);
  lark::Input::BeginFrame();
  EXPECT_EQ(SettingsStore::PendingChanges(), 0u);
  Frames(1);
  EXPECT_EQ(SettingsStore::PendingChanges(), 0u) << "saved in the frame after the change";
  EXPECT_EQ(Stored("Metric"), "False");
}

}  // namespace
}  // namespace larkspur::test
