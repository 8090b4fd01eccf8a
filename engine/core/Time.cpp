#include "core/Time.h"

#include "core/Runtime.h"

namespace lark {

float Time::deltaTime() {
  auto& rt = Runtime::Get();
  return rt.inPhysicsStep() ? rt.fixedDeltaTime() : rt.deltaTime();
}
float Time::unscaledDeltaTime() { return Runtime::Get().unscaledDeltaTime(); }
float Time::fixedDeltaTime() { return Runtime::Get().fixedDeltaTime(); }
void Time::SetFixedDeltaTime(float s) { Runtime::Get().SetFixedDeltaTime(s); }
float Time::time() { return static_cast<float>(Runtime::Get().GameTime()); }
float Time::realtimeSinceStartup() { return static_cast<float>(Runtime::Get().RealTime()); }
float Time::timeSinceLevelLoad() { return static_cast<float>(Runtime::Get().LevelTime()); }
float Time::timeScale() { return Runtime::Get().timeScale(); }
void Time::SetTimeScale(float s) { Runtime::Get().SetTimeScale(s); }
long long Time::frameCount() { return Runtime::Get().frameCount(); }

}  // namespace lark
