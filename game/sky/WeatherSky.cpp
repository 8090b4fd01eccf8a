#include "sky/WeatherSky.h"

#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Runtime.h"
#include "foundation/SceneContract.h"

namespace larkspur {

void WeatherSky::Awake() {
  if (!Sun) {
    if (lark::GameObject* g = lark::FindTagged(tags::SunLight)) Sun = g->FindComponent<lark::Light>();
  }
  look_.Capture(Sun.Get());
  if (PreLoadDay) ChangeSkybox(Day);
}

void WeatherSky::ChangeSkybox(std::int32_t kind) {
  if (kind == CurrentSkybox) return;
  look_.Apply(kind, Sun.Get(), Moon.Get(), OwnsSunAndFog);
  CurrentSkybox = kind;
}

void WeatherSky::Describe(lark::ClassBuilder<WeatherSky>& c) {
  c.Field("CurrentSkybox", &WeatherSky::CurrentSkybox);
  c.Field("Sun", &WeatherSky::Sun);
  c.Field("Moon", &WeatherSky::Moon);
  c.Field("PreLoadDay", &WeatherSky::PreLoadDay);
  c.Field("OwnsSunAndFog", &WeatherSky::OwnsSunAndFog);
  c.Op("SetDay", &WeatherSky::SetDay);
  c.Op("SetNight", &WeatherSky::SetNight);
  c.Op("SetCloudy", &WeatherSky::SetCloudy);
  c.Op("SetSunset", &WeatherSky::SetSunset);
  c.Op("ChangeSkybox", &WeatherSky::ChangeSkybox);
}

}  // namespace larkspur
