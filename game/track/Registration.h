#pragma once

namespace larkspur {

// Registers game/track's classes: switching, the crane and the line-side objects.
void RegisterTrack();

}  // namespace larkspur
