#pragma once
// The options screen ("Options"): one drop-down per option with its label, the language and
// the graphics quality. Opening the screen reads the stored options into the fields; the
// drop-down handlers change only the fields (and the language); every frame the drop-downs
// are set back from the fields without running the handlers, every option is written to the
// store, the graphics quality is applied and the store is saved. The store writes only the
// keys whose value changed, so the per-frame save costs nothing while nothing changes.
//
// Two-valued drop-downs: option 0 is true, option 1 false; the train-start drop-down's
// option 1 is StartStopped.
#include <functional>
#include <string>
#include <vector>

#include "core/Attributes.h"
#include "text/Localization.h"
#include "ui/Dropdown.h"
#include "ui/Text.h"

namespace larkspur {

class OptionsController : public lark::Component {
  LARK_CLASS(OptionsController)

 public:
  // --- The options, in field order.
  std::string PerformanceLevelString = "Medium";      // the quality option's shown text
  std::string PerformanceLevelNormalized = "Medium";  // "Very Low" .. "Very High"
  bool OppositeTrain = true;
  bool CrashesEnabled = true;  // before the stored value is read: derailments on, as a level reads it
  bool Metric = true;
  bool Leaderboards = true;
  bool RealSpeed = true;
  bool SliderEnabled = true;
  bool StartStopped = false;
  bool NewInterface = true;
  bool CameraAvoidance = true;

  // The localized-text source, taken when the screen opens: text of a key.
  std::function<std::string(const std::string&)> thisLanguageManager;
  // The languages of the localized-text table in its order (default: the loaded table).
  std::function<std::vector<lark::LanguageInfo>()> languageTable;
  lark::Ref<lark::GameObject> SimpleLoading;  // the loading picture

  lark::Ref<lark::ui::Dropdown> PeformaceLevelDropDown, LanguageDropDown, UnitsDropDown, SpeedDropdown, StartDropdown,
      DerailmentsDropdown, OppositeTrainDropdown, TopSpeedDropdown, GameInterfaceDropdown, LeaderboardsDropdown,
      CameraAvoidanceDropdown;
  lark::Ref<lark::ui::Text> PeformaceLevelLabel, LanguageLabel, UnitsLabel, SpeedLabel, StartLabel, DerailmentsLabel,
      OppositeTrainLabel, TopSpeedLabel, GameInterfaceLabel, LeaderboardsLabel, CameraAvoidanceLabel;

  // --- Drop-down handlers, each given the drop-down that changed.
  void PerformaceDropdownValueChanged(lark::Ref<lark::ui::Dropdown> dropdown);
  void LanguageDropdownValueChanged(lark::Ref<lark::ui::Dropdown> dropdown);
  void NewLanguageDropdownValueChanged(lark::Ref<lark::ui::Dropdown> dropdown);
  void UnitsDropdownValueChanged(lark::Ref<lark::ui::Dropdown> dropdown);
  void SpeedDropdownValueChanged(lark::Ref<lark::ui::Dropdown> dropdown);
  void StartDropdownValueChanged(lark::Ref<lark::ui::Dropdown> dropdown);
  void DerailmentsDropdownValueChanged(lark::Ref<lark::ui::Dropdown> dropdown);
  void OppositeDropdownValueChanged(lark::Ref<lark::ui::Dropdown> dropdown);
  void TopSpeedDropdownValueChanged(lark::Ref<lark::ui::Dropdown> dropdown);
  void GameInterfaceDropdownValueChanged(lark::Ref<lark::ui::Dropdown> dropdown);
  void LeaderboardsDropdownValueChanged(lark::Ref<lark::ui::Dropdown> dropdown);
  void CameraAvoidanceDropdownValueChanged(lark::Ref<lark::ui::Dropdown> dropdown);

  // Labels, option texts and captions in the current language.
  void UpdateText();
  // Shows the loading picture and opens the main menu.
  void BackToMenu();

  // The level name of a quality option index ("Medium" for any other index) and the
  // graphics quality level this screen applies for a level name (-1: none of the five).
  static std::string LevelNameOf(int index);
  static int GraphicsLevelOf(const std::string& levelName);

  void Start() override;
  void Update() override;

 private:
  void ReadSettings();
  void SetDropDownValues();
  void SaveSettings();
  void SwitchLanguage(const lark::Ref<lark::ui::Dropdown>& dropdown);
  void Listen(const lark::Ref<lark::ui::Dropdown>& dropdown,
              void (OptionsController::*handler)(lark::Ref<lark::ui::Dropdown>));
};

}  // namespace larkspur
