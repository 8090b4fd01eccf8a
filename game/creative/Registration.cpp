// Everything game/creative registers: the creative-mode controller, the track selector and the
// share windows.
#include "creative/Registration.h"

#include "creative/CustomEnvironment.h"
#include "creative/ShareGUI.h"
#include "creative/TrackSelector.h"

namespace larkspur {

void RegisterCreative() {
  LARK_REGISTER(CustomEnvironment);
  LARK_REGISTER(TrackSelector);
  LARK_REGISTER(ShareGUI);
}

}  // namespace larkspur
