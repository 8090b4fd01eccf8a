#pragma once
// A group of fence sections (its children) shown only near the player's train: a section
// farther than CullDistance from the train is switched off, one at or within it on. With
// CullDistance 0 the sections are destroyed; the engines whose view they spoil (numbers 3, 8,
// 18, 27, 39, 43 and 44) see no fence at all.
#include <cstdint>

#include "core/Attributes.h"

namespace larkspur {

class FenceController : public lark::Component {
  LARK_CLASS(FenceController)
 public:
  lark::Ref<lark::Component> Trains;  // the player's TrainController
  float CullDistance = 100.0f;        // world units

  static bool HidesFences(std::int32_t engine);

  void Update() override;
};

}  // namespace larkspur
