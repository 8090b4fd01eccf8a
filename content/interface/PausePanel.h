#pragma once
// The pause panel and the first-drive hints of the driving interface, each on its own canvas
// over the layouts (the pause panel under the hints, both under the loading picture). The
// hints panel is also shown on the information screen, so it builds on any parent.
#include "core/GameObject.h"
#include "interface/DrivingHints.h"
#include "interface/GUIController.h"
#include "interface/PauseController.h"

namespace larkspur::content {

// The hints overlay under `parent` (hidden), with its DrivingHints on `owner`.
DrivingHints& AddDrivingHints(lark::GameObject& owner, lark::GameObject& parent, GUIController* gui);

// The pause panel under `root` (the interface's object), and the hints of a first drive.
PauseController& AddPausePanel(lark::GameObject& root, GUIController& gui);

}  // namespace larkspur::content
