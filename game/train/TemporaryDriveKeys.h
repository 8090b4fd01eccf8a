#pragma once
// Temporary keyboard driving, until the driving interface lands (then remove this component
// and its place in the level scenes): Up or W steps the speed up, Down or S steps it down
// (held, they repeat), Space brakes a moving train to a stand or releases a standing one.
#include "core/Attributes.h"
#include "train/TrainController.h"

namespace larkspur {

class TemporaryDriveKeys : public lark::Component {
  LARK_CLASS(TemporaryDriveKeys)
  lark::Ref<TrainController> MyTrainController;  // the train on this object when empty
  float RepeatDelay = 0.4f;     // seconds a speed key is held before it repeats
  float RepeatInterval = 0.12f;  // seconds between repeated steps

  void Update() override;

 private:
  // One speed key pair: whether it steps this frame (pressed now, or held long enough).
  bool Steps(bool down, bool held, float& heldFor);
  float fasterHeld_ = 0.0f, slowerHeld_ = 0.0f;
};

}  // namespace larkspur
