#pragma once
// The localized-text table: one JSON file per language under data/text/ ("en.json",
// "de.json", ...), each a flat object of key -> text:
//
//   { "MobileGUI.Speed": "Speed", "Menu.Start": "Start" }
//
// Localize(key) gives the current language's text, else the English text, else the key
// itself. A language file that cannot be read or parsed is reported in one error line and
// that language shows the English texts. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "core/Attributes.h"
#include "core/Notification.h"

namespace lark {

struct LanguageInfo {
  std::string code;  // "en", "de", ...
  std::string name;  // the language's own name: "English", "Deutsch", ...
};

class Localization {
  LARK_STATIC_CLASS(Localization)

 public:
  // Every language the game ships, in the order the options screen lists them.
  static const std::vector<LanguageInfo>& KnownLanguages();
  // The own name of a language code; any other code is shown as the code itself.
  static std::string DisplayName(const std::string& code);

  // The languages of the loaded table (those whose file exists), in the KnownLanguages order.
  // English is always present.
  static std::vector<LanguageInfo> Languages();
  static bool IsSupported(const std::string& code);

  // Loads every language file from a folder (default: AssetPath("text")). Called on first use;
  // call again to reload. Keeps the current language when the new table has it, else English.
  static void Load(const std::string& directory = std::string());
  static bool loaded();

  static const std::string& CurrentLanguage();
  // Makes a loaded language current and raises languageChanged when it changed. False (and
  // nothing changes) for a language the table does not have.
  static bool SetLanguage(const std::string& code);
  // Raised after the current language changed (widgets that show keys redraw themselves
  // anyway; code that copied texts listens here to fill them again).
  static Notification<>& languageChanged();

  // The text of a key in the current language, else English, else the key.
  static std::string Localize(const std::string& key);
  // The text of a key in one language only; empty when that language lacks it.
  static std::string TextIn(const std::string& code, const std::string& key);
  static bool HasKey(const std::string& code, const std::string& key);
  // The keys of one language, sorted.
  static std::vector<std::string> Keys(const std::string& code);
  // English keys that a language lacks (empty text counts as lacking), sorted.
  static std::vector<std::string> MissingKeys(const std::string& code);
  // Every text of every loaded language (the interface builds its font glyphs from these).
  static void ForEachText(const std::function<void(const std::string&)>& fn);

  // The device's language code from LANGUAGE (its first listed language that the table has,
  // else its first), LC_ALL, LC_MESSAGES, LANG, in that order: "de_DE.UTF-8" gives "de".
  // Empty, "C" and "POSIX" values are skipped; empty when none names a language.
  static std::string DeviceLanguage();
  // The same with the environment read through `getenv` (tests).
  static std::string DeviceLanguage(const std::function<const char*(const char*)>& getenv);
};

// Short form used throughout the game: Localize("Menu.Start").
inline std::string Localize(const std::string& key) { return Localization::Localize(key); }

}  // namespace lark
