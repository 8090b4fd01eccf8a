#pragma once
// The "Leaderboards" screen: signs in anonymously, shows the player's name (editable) and the
// part of the chosen leaderboard around the player, and pages through it eleven entries at a
// time. Rows show rank + 1, name and score; the player's own row (its name equals the name
// field) is gold, the others white with the rank in light blue. A range score is written
// plainly ("12345"), a page score as a whole number with the device's thousands separator
// ("12,345"). Every backend call returns at once; its answer arrives on the main thread and
// is dropped when the screen has closed.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Attributes.h"
#include "services/ServiceTypes.h"
#include "ui/InputField.h"
#include "ui/Text.h"

namespace larkspur {

class LeaderboardController : public lark::Component {
  LARK_CLASS(LeaderboardController)
 public:
  static constexpr const char* AchievementLeaderboardId = "LarkspurAchievements";
  static constexpr const char* CrashesLeaderboardId = "LarkspurCrashes";
  static constexpr const char* DistanceLeaderboardId = "LarkspurDistance";
  static constexpr int kRows = 11;
  static constexpr int kRangeLimit = 5;

  std::vector<lark::services::ScoreEntry> LeaderboardItems;  // every entry received, in order of arrival
  std::vector<lark::Ref<lark::ui::Text>> LeaderboardPosition, LeaderboardNames, LeaderboardScores;  // 11 rows
  lark::Ref<lark::ui::InputField> PlayerName;
  std::int32_t currentOffset = 0;  // 0-based rank of the first row shown by paging
  std::string currentLeaderboardId = AchievementLeaderboardId;

  glm::vec4 OwnRowColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
  glm::vec4 OtherRowColor{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec4 OtherRankColor{26.0f / 255.0f, 210.0f / 255.0f, 224.0f / 255.0f, 1.0f};

  // Buttons and fields.
  void First();
  void Previous();
  void Next();
  void LeaderboardTypeDropdownValueChanged(std::int32_t index);  // 0 achievements, 1 distance, else crashes
  void UpdatePlayerName();
  void BackToMenu();

  // Internal steps, public for the screen's tests.
  void GetPlayerName();
  void GetPlayerRange(const std::string& leaderboardId);
  void DisplayResults(const std::vector<lark::services::ScoreEntry>& entries, bool page);
  void HideAll();

  // 12345 -> "12,345" with `separator`; the fraction is rounded away.
  static std::string WholeWithSeparators(double value, const std::string& separator);
  // The shortest text that reads back as the same number: 12345 -> "12345", 2.5 -> "2.5".
  static std::string PlainNumber(double value);
  // The device's thousands separator (from the user's locale), "," where it has none.
  static std::string DeviceThousandsSeparator();

  void Start() override;

 private:
  void SignInAnonymously();
  void RequestPage();
  void ShowRow(int row, bool show);
};

}  // namespace larkspur
