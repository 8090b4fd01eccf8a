#pragma once
// The level's sky and the light that goes with it: day, night, cloudy and sunset. Answers to
// the same calls as the level's sky controller (SetDay, SetNight, SetCloudy, SetSunset,
// ChangeSkybox, CurrentSkybox), so the driving interface can use either; this one also sets
// the ambient light, tints the sun and switches a moon light, so a night looks like a night
// even in a level that only supplies a sun.
//
// The scene's own ambient light and sun are taken as the clear day when the component wakes.
#include <cstdint>

#include "core/Attributes.h"
#include "render/Light.h"
#include "sky/SkyLook.h"

namespace larkspur {

class WeatherSky : public lark::Component {
  LARK_CLASS(WeatherSky)
 public:
  // Values of CurrentSkybox.
  enum Kind : std::int32_t { None = 0, Day = 1, Night = 2, Cloudy = 3, Sunset = 4 };

  std::int32_t CurrentSkybox = None;
  lark::Ref<lark::Light> Sun;   // the level's sun; found by the tag "SunLight" when unset
  lark::Ref<lark::Light> Moon;  // optional: a soft directional light shown with the night sky
  bool PreLoadDay = false;      // start with the day sky
  // For a screen without a driving interface (the menus' preview skies): the sky also puts
  // the sun out at night and gives the fog the sky's colour. In a level the interface does
  // both, so this stays off there.
  bool OwnsSunAndFog = false;

  void SetDay() { ChangeSkybox(Day); }
  void SetNight() { ChangeSkybox(Night); }
  void SetCloudy() { ChangeSkybox(Cloudy); }
  void SetSunset() { ChangeSkybox(Sunset); }
  // Nothing when the kind is already current.
  void ChangeSkybox(std::int32_t kind);

  void Awake() override;

 private:
  SkyLook look_;
};

}  // namespace larkspur
