// Everything game/interface registers: the driving interface, its widgets and the train
// information panel, the rain seen from the coach views, the pause panel and the hints of a
// first drive.
#include "interface/Registration.h"
#include "interface/DrivingHints.h"
#include "interface/GUIController.h"
#include "interface/GUIIconButton.h"
#include "interface/GUITrainInfo.h"
#include "interface/GUITwin.h"
#include "interface/GUIWeatherIcon.h"
#include "interface/PauseController.h"
#include "interface/WagonRainCabinController.h"

namespace larkspur {

void RegisterInterface() {
  LARK_REGISTER(GUIController);
  LARK_REGISTER(GUITwin);
  LARK_REGISTER(GUIIconButton);
  LARK_REGISTER(GUITrainInfo);
  LARK_REGISTER(GUIWeatherIcon);
  LARK_REGISTER(WagonRainCabinController);
  LARK_REGISTER(PauseController);
  LARK_REGISTER(DrivingHints);
}

}  // namespace larkspur
