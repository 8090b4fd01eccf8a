#pragma once
// On the opposite train: at each station it brakes to a stand, dwells a minute, then leaves
// at speed 10 and does not stop again for 5 seconds.
#include "core/Attributes.h"
#include "train/TrainController.h"

namespace larkspur {

class OppositeTrainController : public lark::Component {
  LARK_CLASS(OppositeTrainController)
  lark::Ref<TrainController> OppositeTrain;
  bool Stopped = false;

  void Start() override;
  void Update() override;

 private:
  lark::Routine Restart();
};

}  // namespace larkspur
