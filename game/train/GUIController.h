#pragma once
// The driving interface: speed slider or buttons, brake, horn, bell, weather, lights,
// camera and menu controls.
#include "core/Attributes.h"

namespace larkspur {

class GUIController : public lark::Component {
  LARK_CLASS(GUIController)
  bool BreaksOn = false;      // the brake is on; cleared by a speed step up
  bool StartStopped = false;  // the train started the level standing

  // Sets the speed slider to the train's speed at level start and after an engine change.
  void SetStartingSliderValue();
};

}  // namespace larkspur
