#pragma once
// Texts of the menu screens by localization key. Keys the language files already have are
// localized; the few the menus added since carry their English text here until the language
// files gain them, so a screen never shows a bare key.
#include <string>

namespace larkspur {

// Localized text of a menu key, else its built-in English text, else the key.
std::string MenuText(const std::string& key);
// Whether the language files have the key (then a label can follow it by key).
bool HasTranslation(const std::string& key);

}  // namespace larkspur
