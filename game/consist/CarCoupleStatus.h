#pragma once
// Coupling state of one car set, kept beside its CartSpacer.
#include "core/Attributes.h"

namespace larkspur {

class CarCoupleStatus : public lark::Component {
  LARK_CLASS(CarCoupleStatus)
  bool IsCoupled = true;  // the set is coupled to its engine
};

}  // namespace larkspur
