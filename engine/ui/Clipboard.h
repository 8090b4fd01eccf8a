#pragma once
// The system clipboard (through the window system; an in-game clipboard without a window) and
// opening links in the default browser.
#include <string>

namespace lark::ui {

class Clipboard {
 public:
  // Clipboard text is cut to this many code points when read.
  static constexpr std::size_t MaxCodepoints = 262144;
  // The clipboard's text as valid UTF-8 (broken sequences repaired, control characters
  // dropped, at most MaxCodepoints); empty when it holds no text.
  static std::string GetText();
  static void SetText(const std::string& text);
  // Whether the system clipboard is in use (a window exists).
  static bool system();
};

// Opens an http(s) link in the default browser. Other schemes, spaces and control
// characters are refused with one error line (the address is never handed to a shell).
// Without a window (tests, scripts) the link is only logged and remembered.
bool OpenUrl(const std::string& url);
// The last link OpenUrl accepted (tests).
const std::string& LastOpenedUrl();

}  // namespace lark::ui
