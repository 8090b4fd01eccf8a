#include "train/TemporaryDriveKeys.h"

#include <cmath>

#include "core/Log.h"
#include "core/Time.h"
#include "input/Input.h"

namespace larkspur {

using lark::Input;

bool TemporaryDriveKeys::Steps(bool down, bool held, float& heldFor) {
  if (down) {
    heldFor = 0.0f;
    return true;
  }
  if (!held) {
    heldFor = 0.0f;
    return false;
  }
  float before = heldFor;
  heldFor += lark::Time::deltaTime();
  if (heldFor < RepeatDelay) return false;
  // A step each time the held time passes another interval beyond the delay.
  auto count = [&](float t) { return t < RepeatDelay ? -1 : static_cast<int>((t - RepeatDelay) / RepeatInterval); };
  return count(heldFor) != count(before);
}

void TemporaryDriveKeys::Update() {
  lark::Guarded("Exception in TemporaryDriveKeys Update ", [&] {
    if (!MyTrainController) {
      if (auto* train = gameObject().GetComponent<TrainController>()) MyTrainController = train;
    }
    if (!MyTrainController) return;
    TrainController& train = *MyTrainController;
    bool faster = Steps(Input::GetKeyDown("up") || Input::GetKeyDown("w"), Input::GetKey("up") || Input::GetKey("w"), fasterHeld_);
    bool slower = Steps(Input::GetKeyDown("down") || Input::GetKeyDown("s"), Input::GetKey("down") || Input::GetKey("s"), slowerHeld_);
    if (faster && !slower) train.GoFaster();
    if (slower && !faster) train.GoSlower();
    if (Input::GetKeyDown("space")) {
      // Moving means faster than the 0.1 below which the train counts as standing.
      if (std::abs(train.CurrentSpeed) > 0.1f) train.StopTrain();
      else train.StartTrain();
    }
  });
}

void TemporaryDriveKeys::Describe(lark::ClassBuilder<TemporaryDriveKeys>& c) {
  c.Field("MyTrainController", &TemporaryDriveKeys::MyTrainController);
  c.Field("RepeatDelay", &TemporaryDriveKeys::RepeatDelay);
  c.Field("RepeatInterval", &TemporaryDriveKeys::RepeatInterval);
}
LARK_REGISTER(TemporaryDriveKeys)

}  // namespace larkspur
