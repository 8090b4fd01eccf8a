/*
 * Colours the reward tiers from the number of completed missions. Start takes the count that
 * MissionListGUI made in Awake, parses the unlocked colour and applies it to the tiers reached.
 */
#include "missions/MissionRewards.h"

#include <cctype>
#include <string>

#include "core/Log.h"

namespace larkspur {

bool MissionRewards::ParseHtmlColor(const std::string& text, glm::vec4& out) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  // All digits are checked before the first conversion, so out is never half written and stoi
  // cannot throw on a bad character. The cast matters because isxdigit is undefined for negative
  // char values.
  for (std::size_t i = 1; i < text.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  const auto channel = [&](std::size_t at) {
    return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f;
  };
  // Each channel is two hex digits divided by 255: "#21CC69" gives 33, 204 and 105, about 0.13,
  // 0.80 and 0.41, with alpha 1 as no fourth pair is given.
  out = {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
  return true;
}

void MissionRewards::Start() {
  lark::Guarded("Exception in MissionRewards Start: ", [&] {
    missionsCompleted = MyMissionListGUI->GetMissionsCompleted();
    ParseHtmlColor("#21CC69", UnlockedColor);
    if (Text0) Text0->Color = UnlockedColor;
    struct Tier {
      std::int32_t count;
      lark::Ref<lark::ui::Text>& text;
      lark::Ref<lark::ui::Image>& arrow;
    };
    const Tier tiers[] = {{10, Text10, Arrow10}, {20, Text20, Arrow20}, {30, Text30, Arrow30}};
    // Each tier is tested on its own: with 23 missions the 10 and 20 tiers are coloured and 30 is
    // skipped. The rows hold references, so the component's own texts and arrows are used.
    for (const Tier& t : tiers) {
      if (missionsCompleted < t.count) continue;
      if (t.text) t.text->Color = UnlockedColor;
      if (t.arrow) t.arrow->Color = UnlockedColor;
    }
  });
}

void MissionRewards::Describe(lark::ClassBuilder<MissionRewards>& c) {
  c.Field("Text0", &MissionRewards::Text0);
  c.Field("Text10", &MissionRewards::Text10);
  c.Field("Text20", &MissionRewards::Text20);
  c.Field("Text30", &MissionRewards::Text30);
  c.Field("Arrow10", &MissionRewards::Arrow10);
  c.Field("Arrow20", &MissionRewards::Arrow20);
  c.Field("Arrow30", &MissionRewards::Arrow30);
  c.Field("Award10", &MissionRewards::Award10);
  c.Field("GrayColor", &MissionRewards::GrayColor);
  c.Field("UnlockedColor", &MissionRewards::UnlockedColor);
  c.Field("MyMissionListGUI", &MissionRewards::MyMissionListGUI);
  c.Field("missionsCompleted", &MissionRewards::missionsCompleted);
}

}  // namespace larkspur
