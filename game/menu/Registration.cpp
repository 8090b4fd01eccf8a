// Everything game/menu registers: the main menu, the choosers, the level options, the rate
// prompt and the screen placeholders.
#include "menu/Registration.h"
#include "menu/LevelOptionsController.h"
#include "menu/Menu3D.h"
#include "menu/MoreInfoController.h"
#include "menu/OptionsController.h"
#include "menu/PlayerOptionsController.h"
#include "menu/RatePrompt.h"
#include "menu/ScreenPlaceholder.h"
#include "menu/TrainCarChooser.h"
#include "menu/TrainChooser.h"
#include "menu/TrainDriverChooser.h"
#include "menu/TrainDriverInfo.h"

namespace larkspur {

void RegisterMenu() {
  LARK_REGISTER(Menu3D);
  LARK_REGISTER(TrainChooser);
  LARK_REGISTER(TrainCarChooser);
  LARK_REGISTER(LevelOptionsController);
  LARK_REGISTER(RatePrompt);
  LARK_REGISTER(OptionsController);
  LARK_REGISTER(PlayerOptionsController);
  LARK_REGISTER(ScreenPlaceholder);
  LARK_REGISTER(TrainDriverInfo);
  LARK_REGISTER(TrainDriverChooser);
  LARK_REGISTER(MoreInfoController);
  LARK_REGISTER(MoreGamesController);
}

}  // namespace larkspur
