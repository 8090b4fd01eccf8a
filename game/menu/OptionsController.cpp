/*
 * Keeps the options screen's drop-downs, its fields and the settings store in step. Start reads
 * the store into the fields, fills the texts and only then attaches the handlers. A player's
 * choice changes a field, or the current language, and the next Update selects the matching
 * options again and writes everything to the store. The fields are therefore the authority: a
 * selection that does not reach its field is overwritten on the next frame. The language has no
 * field here and is held by the localization code.
 */
#include "menu/OptionsController.h"

#include <cstdint>

#include "core/Log.h"
#include "core/Runtime.h"
#include "foundation/SceneCatalogue.h"
#include "foundation/StoredKeys.h"
#include "render/Quality.h"
#include "store/SettingsStore.h"
#include "world/SceneLoader.h"

namespace larkspur {

using lark::Log;
using lark::SettingsStore;
using DropdownRef = lark::Ref<lark::ui::Dropdown>;

namespace {

// These exact spellings are what SaveSettings writes and what StoredIs compares with. The
// comparison is case-sensitive, so a stored "true" does not count as "True".
constexpr const char* kTrue = "True";
constexpr const char* kFalse = "False";
// The Russian name as the language drop-down has always spelt it: a Latin capital P first.
constexpr const char* kRussianLatinP = "P\xd1\x83\xd1\x81\xd1\x81\xd0\xba\xd0\xb8\xd0\xb9";

const char* TrueFalse(bool b) { return b ? kTrue : kFalse; }
bool StoredIs(const char* key, const char* text) { return SettingsStore::GetString(key) == text; }

// Lower case of a text for comparing language names without regard to case, the same in
// every locale: ASCII, the Latin-1 letters and the basic Cyrillic alphabet.
std::u32string Folded(const std::string& s) {
  // Decodes UTF-8 by hand and folds each code point. For the Cyrillic capital in bytes D0 A0, the
  // lead byte leaves 0x10, the next byte makes it 0x420, and adding 0x20 gives the small letter
  // 0x440.
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    char32_t cp = c;
    // Number of continuation bytes announced by the lead byte. The mask on the next line then
    // keeps its payload: 0x1F for one, 0x0F for two, 0x07 for three.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (extra) cp = c & (0x3F >> extra);
    ++i;
    // Stops at the end of the text, so a sequence cut short is never read past its last byte.
    for (; extra > 0 && i < s.size(); --extra, ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    // Each range has its own distance to the small letters. 0xD7 is left out because it is the
    // multiplication sign, and the Cyrillic capitals from 0x400 to 0x40F lie 0x50 below theirs, so
    // 0x401 becomes 0x451.
    if (cp >= U'A' && cp <= U'Z')
      cp += 0x20;
    else if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7)
      cp += 0x20;
    else if (cp >= 0x410 && cp <= 0x42F)
      cp += 0x20;
    else if (cp >= 0x400 && cp <= 0x40F)
      cp += 0x50;
    out.push_back(cp);
  }
  return out;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) { return Folded(a) == Folded(b); }

// The order must agree with LevelNameOf, which turns the selected index, 0 to 4, into a level
// name.
const std::vector<std::string> kQualityKeys = {"Options.QualityVeryLow", "Options.QualityLow", "Options.QualityMedium",
                                               "Options.QualityHigh", "Options.QualityVeryHigh"};
// Enabled comes first because the handlers read index 0 as true.
const std::vector<std::string> kEnabledKeys = {"Options.Enabled", "Options.Disabled"};

void FillShownOptions(lark::ui::Dropdown& d, const std::vector<std::string>& shown) {
  // The texts passed in are already in the shown language, so the drop-down must not treat them as
  // keys to localize.
  d.LocalizeOptions = false;
  d.SetOptions(shown);
  // Taken after the options are replaced, so the caption shows the new text of the selected
  // option.
  d.SetCaption(d.OptionText(d.value()));
}

std::vector<std::string> Texts(const std::vector<std::string>& keys,
                               const std::function<std::string(const std::string&)>& text) {
  std::vector<std::string> out;
  for (const std::string& k : keys) out.push_back(text(k));
  return out;
}

// Selects the option whose text is `text`, without running the handlers; none: unchanged.
void SelectText(lark::ui::Dropdown& d, const std::string& text) {
  // The first match wins when two options share a text. Selecting silently matters because this
  // runs every frame.
  for (int i = 0; i < static_cast<int>(d.Options.size()); ++i) {
    if (d.OptionText(i) == text) {
      d.SetValueSilently(i);
      return;
    }
  }
}

// An unassigned drop-down is skipped, so a screen may leave some options out.
void SelectBool(const DropdownRef& d, bool indexZero) {
  if (d) d->SetValueSilently(indexZero ? 0 : 1);
}

// Lets a handler called without a drop-down log its own name and return instead of using a null
// reference.
bool HasDropdown(const DropdownRef& dropdown, const char* handler) {
  if (dropdown) return true;
  Log::Error(std::string("OptionsController.") + handler + ": called without its drop-down");
  return false;
}

}  // namespace

// ------------------------------------------------------------------------------ levels

std::string OptionsController::LevelNameOf(int index) {
  // These names do not depend on the language. They are what is stored and what GraphicsLevelOf
  // understands, so both must change together.
  switch (index) {
    case 0: return "Very Low";
    case 1: return "Low";
    case 2: return "Medium";
    case 3: return "High";
    case 4: return "Very High";
    default: return "Medium";
  }
}

int OptionsController::GraphicsLevelOf(const std::string& levelName) {
  // "Very Low" shares level 1 with "Low" on this screen.
  if (levelName == "Very Low" || levelName == "Low") return 1;
  if (levelName == "Medium") return 2;
  if (levelName == "High") return 3;
  if (levelName == "Very High") return 4;
  // SaveSettings takes a negative level as a sign to leave the graphics quality as it is.
  return -1;
}

// ------------------------------------------------------------------------------ opening

void OptionsController::Start() {
  // Must be set before UpdateText, which does nothing without a text source.
  thisLanguageManager = [](const std::string& key) { return lark::Localize(key); };
  // A table supplied before the screen opens is kept.
  if (!languageTable) languageTable = [] { return lark::Localization::Languages(); };
  ReadSettings();
  UpdateText();
  // Handlers are attached after the fields are read and the options filled, so the first filling
  // cannot reach them.
  Listen(PeformaceLevelDropDown, &OptionsController::PerformaceDropdownValueChanged);
  Listen(LanguageDropDown, &OptionsController::LanguageDropdownValueChanged);
  Listen(UnitsDropDown, &OptionsController::UnitsDropdownValueChanged);
  Listen(SpeedDropdown, &OptionsController::SpeedDropdownValueChanged);
  Listen(StartDropdown, &OptionsController::StartDropdownValueChanged);
  Listen(DerailmentsDropdown, &OptionsController::DerailmentsDropdownValueChanged);
  Listen(OppositeTrainDropdown, &OptionsController::OppositeDropdownValueChanged);
  Listen(TopSpeedDropdown, &OptionsController::TopSpeedDropdownValueChanged);
  Listen(GameInterfaceDropdown, &OptionsController::GameInterfaceDropdownValueChanged);
  Listen(LeaderboardsDropdown, &OptionsController::LeaderboardsDropdownValueChanged);
  Listen(CameraAvoidanceDropdown, &OptionsController::CameraAvoidanceDropdownValueChanged);
}

// Fills the fields from the store. The tests differ from option to option because they decide what
// a missing or unexpected value means.
void OptionsController::ReadSettings() {
  // Only the text "False" turns this off; any other stored text leaves it on. StartStopped below
  // works the other way and needs "True".
  Leaderboards = !StoredIs(keys::Leaderboards, kFalse);
  StartStopped = StoredIs(keys::StartStopped, kTrue);
  RealSpeed = !StoredIs(keys::RealSpeed, kFalse);
  // The shown text and the language-independent name are stored under separate keys and read
  // separately. Each falls back to "Medium" by itself.
  PerformanceLevelString = SettingsStore::HasKey(keys::PerformanceLevelString)
                               ? SettingsStore::GetString(keys::PerformanceLevelString)
                               : "Medium";
  PerformanceLevelNormalized =
      SettingsStore::HasKey(keys::PerformanceLevel) ? SettingsStore::GetString(keys::PerformanceLevel) : "Medium";
  // Only a stored "False" changes the field; otherwise it keeps the value it had.
  if (StoredIs(keys::CrashesEnabled, kFalse)) CrashesEnabled = false;
  // With no stored value the field keeps its default. Once a value is stored, anything but "True"
  // reads as false.
  if (SettingsStore::HasKey(keys::OppositeTrain)) OppositeTrain = StoredIs(keys::OppositeTrain, kTrue);
  if (SettingsStore::HasKey(keys::Metric)) Metric = StoredIs(keys::Metric, kTrue);
  if (SettingsStore::HasKey(keys::Slider)) SliderEnabled = StoredIs(keys::Slider, kTrue);
  // Stored as a number, unlike the other switches: 1 or a missing key selects the new interface,
  // and any other number, such as 0, the old one.
  NewInterface = !(SettingsStore::HasKey(keys::NewInterface) && SettingsStore::GetInt(keys::NewInterface) != 1);
  CameraAvoidance = !SettingsStore::HasKey(keys::CameraAvoidance) || StoredIs(keys::CameraAvoidance, kTrue);
}

void OptionsController::UpdateText() {
  const auto& text = thisLanguageManager;
  // UpdateText is also registered as an operation, so it may be called before Start has set the
  // text source. Nothing changes then.
  if (!text) return;
  // Holds pointers to the members, so an unassigned label is tested in the loop and skipped there.
  const std::pair<lark::Ref<lark::ui::Text>*, const char*> labels[] = {
      {&PeformaceLevelLabel, "Options.GraphicsQuality"},
      {&LanguageLabel, "Options.Language"},
      {&UnitsLabel, "Options.Units"},
      {&SpeedLabel, "Options.SpeedControl"},
      {&StartLabel, "Options.TrainStartOptions"},
      {&DerailmentsLabel, "Options.TrainDerailments"},
      {&OppositeTrainLabel, "Options.OppositeTrains"},
      {&TopSpeedLabel, "Options.TrainTopSpeed"},
      {&GameInterfaceLabel, "Options.GameInterface"},
      {&LeaderboardsLabel, "Options.Leaderboards"},
      {&CameraAvoidanceLabel, "Options.CameraAvoidance"}};
  for (const auto& [label, key] : labels) {
    if (*label) (*label)->SetText(text(key));
  }
  // The option order carries meaning, since the handlers and SetDropDownValues work by index.
  // Swapping two keys here would invert the setting without any error.
  const std::pair<DropdownRef*, std::vector<std::string>> options[] = {
      {&PeformaceLevelDropDown, kQualityKeys},
      {&UnitsDropDown, {"Options.UnitsMetric", "Options.UnitsImperial"}},
      {&SpeedDropdown, {"Options.SliderSpeed", "Options.ButtonSpeed"}},
      {&StartDropdown, {"Options.StartRunning", "Options.StartStopped"}},
      {&DerailmentsDropdown, kEnabledKeys},
      {&OppositeTrainDropdown, kEnabledKeys},
      {&TopSpeedDropdown, {"Options.RealSpeed", "Options.FixedSpeed"}},
      {&GameInterfaceDropdown, {"Options.NewInterface", "Options.OldInterface"}},
      {&LeaderboardsDropdown, kEnabledKeys},
      {&CameraAvoidanceDropdown, kEnabledKeys}};
  for (const auto& [dropdown, keys] : options) {
    if (*dropdown) FillShownOptions(**dropdown, Texts(keys, text));
  }
  // Languages are listed in table order under their display names. SetDropDownValues later finds
  // the current one by that same display name, so both must use the same source.
  if (LanguageDropDown) {
    std::vector<std::string> names;
    for (const lark::LanguageInfo& l : languageTable ? languageTable() : lark::Localization::Languages())
      names.push_back(lark::Localization::DisplayName(l.code));
    FillShownOptions(*LanguageDropDown, names);
  }
}

void OptionsController::Listen(const DropdownRef& dropdown, void (OptionsController::*handler)(DropdownRef)) {
  if (!dropdown) return;
  // The new index passed by the event is ignored; the handler reads it from the drop-down it is
  // given. The closure keeps its own copy of the reference for that.
  dropdown->onValueChanged.Add(*this, [this, dropdown, handler](int) { (this->*handler)(dropdown); });
}

// ------------------------------------------------------------------------------ handlers

void OptionsController::PerformaceDropdownValueChanged(DropdownRef dropdown) {
  if (!HasDropdown(dropdown, "PerformaceDropdownValueChanged")) return;
  // Keeps two forms of the choice. The shown text lets SetDropDownValues find the option again,
  // and the fixed name from the index drives the quality level: index 3 always gives "High",
  // whatever the language shows.
  PerformanceLevelString = dropdown->OptionText(dropdown->value());
  PerformanceLevelNormalized = LevelNameOf(dropdown->value());
}

void OptionsController::LanguageDropdownValueChanged(DropdownRef dropdown) {
  if (HasDropdown(dropdown, "LanguageDropdownValueChanged")) SwitchLanguage(dropdown);
}
void OptionsController::NewLanguageDropdownValueChanged(DropdownRef dropdown) {
  if (HasDropdown(dropdown, "NewLanguageDropdownValueChanged")) SwitchLanguage(dropdown);
}

void OptionsController::SwitchLanguage(const DropdownRef& dropdown) {
  // Copied before the loop because UpdateText refills this drop-down while the loop is running.
  const std::string chosen = dropdown->OptionText(dropdown->value());
  for (const lark::LanguageInfo& l : languageTable ? languageTable() : lark::Localization::Languages()) {
    // The special Russian spelling needs its own exact test. Folding turns its Latin P into a
    // Latin p, which never equals the Cyrillic letter at the start of the ordinary spelling.
    if (SameIgnoringCase(l.name, chosen) || (chosen == kRussianLatinP && l.code == "ru")) {
      lark::Localization::SetLanguage(l.code);
      // The texts are rebuilt at once, so labels and options follow the new language. The language
      // itself is stored by the next SaveSettings.
      UpdateText();
    }
  }
}

// Generates one handler for each two-valued option. Expr is evaluated inside the body and must
// refer to the local named index, while the handler's name also goes into the message for a
// missing drop-down.
#define LARK_BOOL_HANDLER(Handler, Field, Expr)           \
  void OptionsController::Handler(DropdownRef dropdown) { \
    if (!HasDropdown(dropdown, #Handler)) return;         \
    const int index = dropdown->value();                  \
    Field = (Expr);                                       \
  }
// With Metric first in the list, index 0 gives true and index 1 false. The train-start line
// reverses the test because its first option is running, so index 1 sets StartStopped.
LARK_BOOL_HANDLER(UnitsDropdownValueChanged, Metric, index == 0)
LARK_BOOL_HANDLER(SpeedDropdownValueChanged, SliderEnabled, index == 0)
LARK_BOOL_HANDLER(StartDropdownValueChanged, StartStopped, index != 0)
LARK_BOOL_HANDLER(DerailmentsDropdownValueChanged, CrashesEnabled, index == 0)
LARK_BOOL_HANDLER(OppositeDropdownValueChanged, OppositeTrain, index == 0)
LARK_BOOL_HANDLER(TopSpeedDropdownValueChanged, RealSpeed, index == 0)
LARK_BOOL_HANDLER(GameInterfaceDropdownValueChanged, NewInterface, index == 0)
LARK_BOOL_HANDLER(LeaderboardsDropdownValueChanged, Leaderboards, index == 0)
LARK_BOOL_HANDLER(CameraAvoidanceDropdownValueChanged, CameraAvoidance, index == 0)
#undef LARK_BOOL_HANDLER

// ------------------------------------------------------------------------------ every frame

void OptionsController::Update() {
  // The two steps are guarded separately, each with its own message. Both work from the fields, so
  // a change made by a handler is shown and stored in the same pass.
  lark::Guarded("Exception in OptionsController SetDropDownValues: ", [&] { SetDropDownValues(); });
  lark::Guarded("Exception in OptionsController SaveSettings: ", [&] { SaveSettings(); });
}

void OptionsController::SetDropDownValues() {
  // The language is asked from the localization code each frame, so a change made elsewhere also
  // shows up here.
  if (LanguageDropDown)
    SelectText(*LanguageDropDown, lark::Localization::DisplayName(lark::Localization::CurrentLanguage()));
  // Matched by text, not by index. When no option has the stored text, for instance one saved in
  // another language, the selection stays where it is.
  if (PeformaceLevelDropDown) SelectText(*PeformaceLevelDropDown, PerformanceLevelString);
  SelectBool(UnitsDropDown, Metric);
  SelectBool(SpeedDropdown, SliderEnabled);
  // Negated because option 0 is the running start: a stopped start selects index 1.
  SelectBool(StartDropdown, !StartStopped);
  SelectBool(DerailmentsDropdown, CrashesEnabled);
  SelectBool(OppositeTrainDropdown, OppositeTrain);
  SelectBool(TopSpeedDropdown, RealSpeed);
  SelectBool(GameInterfaceDropdown, NewInterface);
  SelectBool(LeaderboardsDropdown, Leaderboards);
  SelectBool(CameraAvoidanceDropdown, CameraAvoidance);
}

// Writes every option each frame in the formats ReadSettings expects. A new option needs its line
// in both methods, and in SetDropDownValues, or it will not survive a restart or show its stored
// value.
void OptionsController::SaveSettings() {
  SettingsStore::SetString(keys::CrashesEnabled, TrueFalse(CrashesEnabled));
  SettingsStore::SetString(keys::Leaderboards, TrueFalse(Leaderboards));
  SettingsStore::SetString(keys::StartStopped, TrueFalse(StartStopped));
  SettingsStore::SetString(keys::PerformanceLevelString, PerformanceLevelString);
  SettingsStore::SetString(keys::PerformanceLevel, PerformanceLevelNormalized);
  // The same level again changes nothing on screen; any other text leaves the level alone.
  if (const int level = GraphicsLevelOf(PerformanceLevelNormalized); level >= 0) lark::Quality::SetLevel(level);
  SettingsStore::SetString(keys::RealSpeed, TrueFalse(RealSpeed));
  SettingsStore::SetString(keys::OppositeTrain, TrueFalse(OppositeTrain));
  SettingsStore::SetString(keys::Metric, TrueFalse(Metric));
  SettingsStore::SetString(keys::Slider, TrueFalse(SliderEnabled));
  SettingsStore::SetString(keys::Lang, lark::Localization::CurrentLanguage());
  // Must stay a number, because ReadSettings reads this key with GetInt.
  SettingsStore::SetInt(keys::NewInterface, NewInterface ? 1 : 0);
  SettingsStore::SetString(keys::CameraAvoidance, TrueFalse(CameraAvoidance));
  // Comes after all the values are set, so one save covers them together.
  SettingsStore::Save();
}

// ------------------------------------------------------------------------------ leaving

void OptionsController::BackToMenu() {
  // The screen's own loading picture is preferred over the scene loader's. With neither, the menu
  // still loads, just without a loading display.
  if (SimpleLoading)
    SimpleLoading->SetActiveFlag(true);
  else if (SceneLoader* loader = SceneLoader::Instance())
    loader->SetLoading();
  lark::Runtime::Get().QueueSceneLoad(scenes::Menu3d);
}

// ------------------------------------------------------------------------------ registration

void OptionsController::Describe(lark::ClassBuilder<OptionsController>& c) {
  // Each string is the name its member is registered under, including the spelling "Peformace".
  // Renaming a member in C++ does not require a new string, but changing the string changes the
  // registered name.
  c.Field("PerformanceLevelString", &OptionsController::PerformanceLevelString);
  c.Field("PerformanceLevelNormalized", &OptionsController::PerformanceLevelNormalized);
  c.Field("OppositeTrain", &OptionsController::OppositeTrain);
  c.Field("CrashesEnabled", &OptionsController::CrashesEnabled);
  c.Field("Metric", &OptionsController::Metric);
  c.Field("Leaderboards", &OptionsController::Leaderboards);
  c.Field("RealSpeed", &OptionsController::RealSpeed);
  c.Field("SliderEnabled", &OptionsController::SliderEnabled);
  c.Field("StartStopped", &OptionsController::StartStopped);
  c.Field("NewInterface", &OptionsController::NewInterface);
  c.Field("CameraAvoidance", &OptionsController::CameraAvoidance);
  c.Field("SimpleLoading", &OptionsController::SimpleLoading);
  c.Field("PeformaceLevelDropDown", &OptionsController::PeformaceLevelDropDown);
  c.Field("LanguageDropDown", &OptionsController::LanguageDropDown);
  c.Field("UnitsDropDown", &OptionsController::UnitsDropDown);
  c.Field("SpeedDropdown", &OptionsController::SpeedDropdown);
  c.Field("StartDropdown", &OptionsController::StartDropdown);
  c.Field("DerailmentsDropdown", &OptionsController::DerailmentsDropdown);
  c.Field("OppositeTrainDropdown", &OptionsController::OppositeTrainDropdown);
  c.Field("TopSpeedDropdown", &OptionsController::TopSpeedDropdown);
  c.Field("GameInterfaceDropdown", &OptionsController::GameInterfaceDropdown);
  c.Field("LeaderboardsDropdown", &OptionsController::LeaderboardsDropdown);
  c.Field("CameraAvoidanceDropdown", &OptionsController::CameraAvoidanceDropdown);
  c.Field("PeformaceLevelLabel", &OptionsController::PeformaceLevelLabel);
  c.Field("LanguageLabel", &OptionsController::LanguageLabel);
  c.Field("UnitsLabel", &OptionsController::UnitsLabel);
  c.Field("SpeedLabel", &OptionsController::SpeedLabel);
  c.Field("StartLabel", &OptionsController::StartLabel);
  c.Field("DerailmentsLabel", &OptionsController::DerailmentsLabel);
  c.Field("OppositeTrainLabel", &OptionsController::OppositeTrainLabel);
  c.Field("TopSpeedLabel", &OptionsController::TopSpeedLabel);
  c.Field("GameInterfaceLabel", &OptionsController::GameInterfaceLabel);
  c.Field("LeaderboardsLabel", &OptionsController::LeaderboardsLabel);
  c.Field("CameraAvoidanceLabel", &OptionsController::CameraAvoidanceLabel);
  c.Op("PerformaceDropdownValueChanged", &OptionsController::PerformaceDropdownValueChanged);
  c.Op("LanguageDropdownValueChanged", &OptionsController::LanguageDropdownValueChanged);
  // Start attaches the other language handler to LanguageDropDown; this one is offered by name and
  // leads to the same SwitchLanguage.
  c.Op("NewLanguageDropdownValueChanged", &OptionsController::NewLanguageDropdownValueChanged);
  c.Op("UnitsDropdownValueChanged", &OptionsController::UnitsDropdownValueChanged);
  c.Op("SpeedDropdownValueChanged", &OptionsController::SpeedDropdownValueChanged);
  c.Op("StartDropdownValueChanged", &OptionsController::StartDropdownValueChanged);
  c.Op("DerailmentsDropdownValueChanged", &OptionsController::DerailmentsDropdownValueChanged);
  c.Op("OppositeDropdownValueChanged", &OptionsController::OppositeDropdownValueChanged);
  c.Op("TopSpeedDropdownValueChanged", &OptionsController::TopSpeedDropdownValueChanged);
  c.Op("GameInterfaceDropdownValueChanged", &OptionsController::GameInterfaceDropdownValueChanged);
  c.Op("LeaderboardsDropdownValueChanged", &OptionsController::LeaderboardsDropdownValueChanged);
  c.Op("CameraAvoidanceDropdownValueChanged", &OptionsController::CameraAvoidanceDropdownValueChanged);
  c.Op("UpdateText", &OptionsController::UpdateText);
  c.Op("BackToMenu", &OptionsController::BackToMenu);
}

}  // namespace larkspur
