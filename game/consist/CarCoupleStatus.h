#pragma once
// Whether a car set is joined to the train through yard cars, on the set's root beside its
// CartSpacer. Yard cars of the set stand still unless this holds.
#include "core/Attributes.h"

namespace larkspur {

class CarCoupleStatus : public lark::Component {
  LARK_CLASS(CarCoupleStatus)
  bool ConnectedToTrain = false;  // a car of the set is coupled to the train or to a yard car
};

}  // namespace larkspur
