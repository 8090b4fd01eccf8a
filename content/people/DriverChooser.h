#pragma once
// The driver chooser of the train chooser: every driver figure standing beside the display
// engine (only the chosen one shown), the three lists by kind, and the buttons that step
// through the drivers and make the shown one dance, on the chooser's interface canvas.
#include "core/GameObject.h"

namespace larkspur {
class TrainDriverChooser;
class TrainInfo;
}  // namespace larkspur

namespace larkspur::content::people {

// `canvas` takes the driver buttons (beside the engine, above the start button); the figures
// stand at `at` turned by `yaw` degrees. The chooser object is named "Driver Chooser".
TrainDriverChooser& AddDriverChooser(lark::GameObject& world, lark::GameObject& canvas, TrainInfo& info,
                                     const glm::vec3& at, float yaw);

}  // namespace larkspur::content::people
