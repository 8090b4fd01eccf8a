#pragma once
// The built-in vector icons (internal to engine/ui).
#include <imgui.h>

#include <string>
#include <vector>

namespace lark::ui::icons {

const std::vector<std::string>& Names();
bool Has(const std::string& name);
// Draws an icon centred at `center`, `size` pixels across; false for an unknown name.
bool Draw(ImDrawList* dl, const std::string& name, ImVec2 center, float size, ImU32 color);

}  // namespace lark::ui::icons
