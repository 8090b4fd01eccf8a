#pragma once
// Uncouples the train on one spline: while the switch is set to curved and the engine runs on
// SplineToDecoupleOn, the coupler is unlocked (and its sound played) every frame, so the next
// forward movement leaves the cars standing there.
#include <string>

#include "consist/CoupleController.h"
#include "core/Attributes.h"
#include "track/ConnectionController.h"
#include "train/TrainController.h"

namespace larkspur {

class DisconnectOnConnection : public lark::Component {
  LARK_CLASS(DisconnectOnConnection)
  lark::Ref<ConnectionController> MyConnectionController;
  lark::Ref<TrainController> MyTrainController;
  lark::Ref<CoupleController> MyCoupleController;
  std::string SplineToDecoupleOn;

  void Update() override;
};

}  // namespace larkspur
