#pragma once
// The creative scene "CustomEnvironment" and the track selector screen "TrackChooser".
#include "core/Scene.h"

namespace larkspur::content {

// The premade tracks (each with its main line, the opposite line where it has one, its own
// flat terrain and the posts at its control points), the train on the selected track, the
// catalogue, the editor camera and the creative interface: edit/play switch, catalogue strip,
// undo, clear, ground, share and import, the dialogs, and the way back to the menu.
void BuildCustomEnvironment(lark::Scene& scene);
// The track selector: the track's picture and name, previous/next, start, back, delete all.
void BuildTrackChooser(lark::Scene& scene);

}  // namespace larkspur::content
