#pragma once
// The achievements screen: the catalogue page by page (title, points, description and a medal,
// gold when earned and grey when not) and the points earned. Page turns move by DisplayMax;
// next wraps after the page past the end, previous from the first page jumps near the end.
#include <cstdint>
#include <vector>

#include "core/Attributes.h"
#include "core/GameObject.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace larkspur {

class AchievementController : public lark::Component {
  LARK_CLASS(AchievementController)
 public:
  // One label (and one medal) per row of a page; each list is walked to its own length.
  std::vector<lark::Ref<lark::ui::Text>> AchievementValues, AchievementTitles, AchievementDescriptions;
  std::vector<lark::Ref<lark::ui::Image>> AchievementImage;
  lark::Ref<lark::ui::Text> TotalAchievementPoints;
  std::int32_t DisplayIndex = 0;  // list position of the achievement in the first row
  std::int32_t DisplayMax = 6;    // how far a page turn moves
  lark::Ref<lark::GameObject> MyCanvas;

  static constexpr glm::vec4 kEarnedColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 kNotEarnedColor{0.5f, 0.5f, 0.5f, 1.0f};

  void NextPage();
  void PrevPage();
  void BackToMenu();
  void ShowAchievements();
  void HideAchievements();
  void DeleteAllAchievements();
  void DisplayAchievementList();

  void Start() override;
};

}  // namespace larkspur
