// Everything game/crash registers: derailments, crashes and buffer stops.
#include "crash/Registration.h"

#include "crash/CrashHandler.h"
#include "crash/StopperController.h"

namespace larkspur {

void RegisterCrash() {
  LARK_REGISTER(CrashHandler);
  LARK_REGISTER(StopperController);
}

}  // namespace larkspur
