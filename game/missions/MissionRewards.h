#pragma once
// The reward tiers on the mission list screen, at 0, 10, 20 and 30 completed missions (the
// last three unlock engines 80, 81 and 82): a tier reached, and the arrow leading to it, take
// the unlocked colour; a tier not reached keeps the colour the screen gave it.
#include <cstdint>

#include <glm/glm.hpp>

#include "core/Attributes.h"
#include "missions/MissionListGUI.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace larkspur {

class MissionRewards : public lark::Component {
  LARK_CLASS(MissionRewards)
 public:
  lark::Ref<lark::ui::Text> Text0, Text10, Text20, Text30;
  lark::Ref<lark::ui::Image> Arrow10, Arrow20, Arrow30;
  lark::Ref<lark::ui::Image> Award10;           // not changed here
  glm::vec4 GrayColor{0.5f, 0.5f, 0.5f, 1.0f};  // not read: a tier not reached keeps its colour
  glm::vec4 UnlockedColor{1.0f};
  lark::Ref<MissionListGUI> MyMissionListGUI;
  std::int32_t missionsCompleted = 0;

  // "#RRGGBB" (or "#RRGGBBAA") as a colour; false, colour unchanged, for anything else.
  static bool ParseHtmlColor(const std::string& text, glm::vec4& out);

  void Start() override;
};

}  // namespace larkspur
