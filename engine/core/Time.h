#pragma once
// Frame time, fixed step and game clocks, in seconds.

namespace lark {

class Time {
 public:
  static float deltaTime();           // scaled duration of this frame
  static float unscaledDeltaTime();
  static float fixedDeltaTime();      // physics step (0.02 s unless changed)
  static void SetFixedDeltaTime(float s);
  static float time();                // game time since the runtime started
  static float realtimeSinceStartup();
  static float timeSinceLevelLoad();  // game time since the active scene became active
  static float timeScale();
  static void SetTimeScale(float s);
  static long long frameCount();
};

}  // namespace lark
