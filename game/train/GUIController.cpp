#include "train/GUIController.h"

namespace larkspur {

void GUIController::SetStartingSliderValue() {}

void GUIController::Describe(lark::ClassBuilder<GUIController>& c) {
  c.Field("BreaksOn", &GUIController::BreaksOn);
  c.Field("StartStopped", &GUIController::StartStopped);
  c.Op("SetStartingSliderValue", &GUIController::SetStartingSliderValue);
}
LARK_REGISTER(GUIController)

}  // namespace larkspur
