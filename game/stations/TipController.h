#pragma once
// The tip panel of the loading picture: each time it is shown it picks one of the game's tips
// at random and shows it with its picture, scaled as that tip's picture wants.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Attributes.h"
#include "core/GameObject.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace larkspur {

class TipController : public lark::Component {
  LARK_CLASS(TipController)
 public:
  std::vector<std::string> TipText;     // replaced by the built-in tips when the panel starts
  std::vector<std::string> TipSprites;  // picture names, one per tip, same order
  std::int32_t TipIndex = 0;
  lark::Ref<lark::ui::Text> TipScreenText;
  lark::Ref<lark::ui::Image> TipScreenSprite;

  struct Tip {
    const char* text;
    float pictureScale;
  };
  static const std::vector<Tip>& BuiltInTips();

  void SetTip();

  void OnEnable() override;
  void Start() override;
};

}  // namespace larkspur
