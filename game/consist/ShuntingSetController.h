#pragma once
// Picks one of a level's arrangements of yard cars when it wakes: every arrangement is an
// object holding yard cars; one is shown, the others are hidden.
#include <vector>

#include "core/Attributes.h"

namespace larkspur {

class ShuntingSetController : public lark::Component {
  LARK_CLASS(ShuntingSetController)
  std::vector<lark::Ref<lark::GameObject>> ShuntingSets;  // the arrangements
  std::int32_t randomIndex = 0;                           // the one drawn

  // Hides every arrangement and shows the one at index (nothing is shown for an index out of range).
  void ChangeShutingSet(std::int32_t index);

  void Awake() override;
};

}  // namespace larkspur
