#pragma once
// Whether a level is paused, for the parts of the game below the pause panel that read keys:
// while paused (and in the frame it resumes) the frame's keys belong to the pause panel, so
// Escape resumes the level instead of leaving it.
#include "core/Runtime.h"

namespace larkspur {

struct PauseState {
  static inline bool paused = false;
  static inline int panels = 0;  // pause panels enabled now: a level that pauses itself on focus loss
  static inline long long resumedFrame = -1;
  static bool HoldsInput() { return paused || resumedFrame == lark::Runtime::Get().FrameNumber(); }
};

}  // namespace larkspur
