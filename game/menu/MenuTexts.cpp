/*
 * Turns a menu key into the text shown for it. A key found in the English or the current
 * language's files goes to the localizer, otherwise a fixed English table is tried, and a key
 * missing from both comes back unchanged.
 */
#include "menu/MenuTexts.h"

#include <map>

#include "text/Localization.h"

namespace larkspur {
namespace {

const std::map<std::string, std::string>& BuiltIn() {
  // Built once, on the first call, and shared afterwards, so an iterator into it stays valid.
  static const std::map<std::string, std::string> texts = {
      {"Menu.Options", "Options"},
      {"Menu.Achievements", "Achievements"},
      {"Menu.Leaderboards", "Leaderboards"},
      {"Menu.Information", "Information"},
      {"Menu.MoreGames", "More Games"},
      {"Menu.MoreFromLarkspur", "More from Larkspur"},
      {"Menu.Loading", "Loading…"},
      {"Menu.ComingSoon", "This screen is coming in a later version of Larkspur."},
      {"Menu.ContinueHint", "Carry on to your level with its usual settings."},
      {"Menu.Back", "Back to Menu"},
      {"Menu.Continue", "Continue"},
      {"Menu.LevelOptions", "Level Options"},
      {"Menu.TrainChooser", "Choose Your Train"},
      {"Menu.TrackChooser", "Choose a Track"},
  };
  return texts;
}

}  // namespace

bool HasTranslation(const std::string& key) { return lark::Localization::HasKey("en", key); }

std::string MenuText(const std::string& key) {
  // The table below is reached only when both languages lack the key.
  if (HasTranslation(key) || lark::Localization::HasKey(lark::Localization::CurrentLanguage(), key)) {
    return lark::Localize(key);
  }
  auto it = BuiltIn().find(key);
  return it != BuiltIn().end() ? it->second : key;
}

}  // namespace larkspur
