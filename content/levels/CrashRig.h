#pragma once
// What a level gives the player's train for coupling and crashing, shared by the levels: the
// coupling sound, the CrashHandler with its sounds and the crash message panel (a canvas of
// its own under the driving interface's root).
#include "core/GameObject.h"

namespace larkspur {
class TrainController;
class CrashHandler;
}  // namespace larkspur

namespace larkspur::content {

CrashHandler& AddCouplerAndCrash(TrainController& train, lark::GameObject& interfaceRoot);

}  // namespace larkspur::content
