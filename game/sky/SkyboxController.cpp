#include "sky/SkyboxController.h"

#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Runtime.h"
#include "foundation/SceneContract.h"

namespace larkspur {

int SkyboxController::MaterialIndexOf(std::int32_t type) {
  switch (type) {
    case Night: return 1;
    case Cloudy: return 2;
    case Sunset: return 3;
    default: return 0;
  }
}

void SkyboxController::Awake() {
  if (!Sun) {
    if (lark::GameObject* g = lark::FindTagged(tags::SunLight)) Sun = g->FindComponent<lark::Light>();
  }
  // The scene's own look is the clear day, before anything changes it.
  look_.Capture(Sun.Get());
}

void SkyboxController::Start() {
  if (PreLoadDay) ChangeSkybox(Day);
}

void SkyboxController::SetDay() {
  lark::Log::Info("Change Day!");
  ChangeSkybox(Day);
}
void SkyboxController::SetNight() {
  lark::Log::Info("Change Night!");
  ChangeSkybox(Night);
}
void SkyboxController::SetCloudy() {
  lark::Log::Info("Change Cloud!");
  ChangeSkybox(Cloudy);
}
void SkyboxController::SetSunset() {
  lark::Log::Info("Change Sunset!");
  ChangeSkybox(Sunset);
}

void SkyboxController::ChangeSkybox(std::int32_t type) {
  if (type == CurrentSkybox) return;
  const int index = MaterialIndexOf(type);
  lark::Log::Info("Skybox Index: " + std::to_string(index));
  const lark::MaterialPtr material =
      index < static_cast<int>(SkyboxMaterials.size()) ? SkyboxMaterials[static_cast<std::size_t>(index)] : nullptr;
  look_.Apply(type, Sun.Get(), Moon.Get(), OwnsSunAndFog, material);
  CurrentSkybox = type;
}

void SkyboxController::Describe(lark::ClassBuilder<SkyboxController>& c) {
  c.Field("CurrentSkybox", &SkyboxController::CurrentSkybox);
  c.Field("PreLoadDay", &SkyboxController::PreLoadDay);
  c.Field("Sun", &SkyboxController::Sun);
  c.Field("Moon", &SkyboxController::Moon);
  c.Field("OwnsSunAndFog", &SkyboxController::OwnsSunAndFog);
  c.Op("SetDay", &SkyboxController::SetDay);
  c.Op("SetNight", &SkyboxController::SetNight);
  c.Op("SetCloudy", &SkyboxController::SetCloudy);
  c.Op("SetSunset", &SkyboxController::SetSunset);
  c.Op("ChangeSkybox", &SkyboxController::ChangeSkybox);
}

}  // namespace larkspur
