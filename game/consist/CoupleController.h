#pragma once
// Coupling state of a train's couplers. The couplers' logic (reach, yard cars) builds on these flags.
#include "core/Attributes.h"

namespace larkspur {

class CoupleController : public lark::Component {
  LARK_CLASS(CoupleController)
  bool IsFrontCoupled = false;  // a car set is coupled at the front
  bool IsBackCoupled = false;  // a car set is coupled at the back
  bool IsFlexibleCoupled = false;  // coupled to free-standing yard cars
  bool CoupleLocked = false;  // the coupling may not be undone
  bool BackCouple = false;  // the next coupling happens at the back
};

}  // namespace larkspur
