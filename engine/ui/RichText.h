#pragma once
// The small rich-text markup of text labels: <b>bold</b>, <i>italic</i> (drawn upright),
// <color=#RRGGBB>, <color=#RRGGBBAA> or <color=red>...</color>, <size=30>...</size> (reference
// pixels). Tags nest; a closing tag ends the innermost open one of its kind; a tag that is not
// one of these (or is malformed) is shown as it is written.
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lark::ui {

struct TextRun {
  std::string text;
  bool bold = false;
  bool italic = false;
  std::optional<glm::vec4> color;
  float size = 0.0f;  // 0: the label's own size

  bool operator==(const TextRun&) const = default;
};

std::vector<TextRun> ParseRichText(std::string_view markup);
// The text without its tags.
std::string StripRichText(std::string_view markup);
// "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name (white, black, red, green, blue, yellow,
// orange, cyan, magenta, grey/gray, teal); false when it is none of them.
bool ParseColor(std::string_view text, glm::vec4& out);

}  // namespace lark::ui
