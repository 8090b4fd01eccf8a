#pragma once
// Whether a car set is joined to the train through yard cars, on the set's root beside its
// CartSpacer: every frame, whether any car of the set is coupled directly to the engine or,
// at its front or rear, to a yard car. The set's cars stand still in the yard unless this holds.
#include <vector>

#include "core/Attributes.h"

namespace larkspur {

class ShuntingController;

class CarCoupleStatus : public lark::Component {
  LARK_CLASS(CarCoupleStatus)
  std::vector<lark::Ref<ShuntingController>> ShuntingCars;  // the set's cars' shunting logic
  bool ConnectedToTrain = false;                            // a car of the set is coupled to the train or to a yard car

  // Whether any of ShuntingCars is connected now.
  bool AnyCarConnected() const;

  void Start() override;
  void Update() override;
};

}  // namespace larkspur
