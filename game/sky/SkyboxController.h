#pragma once
// The level's sky: day, night, cloudy or sunset. The driving interface, the level options
// and the train chooser call it by operation name (SetDay, SetNight, SetCloudy, SetSunset,
// ChangeSkybox, CurrentSkybox). Each Set... logs its line ("Change Day!"), and a change logs
// the material index it shows ("Skybox Index: 1"); a change to the current sky does nothing.
//
// Besides the sky material it lights the scene to match (SkyLook): ambient light, the sun's
// colour and height, a moon at night, and on a screen without a driving interface the sun
// and the fog too.
#include <cstdint>
#include <vector>

#include "core/Attributes.h"
#include "render/Light.h"
#include "render/Material.h"
#include "sky/SkyLook.h"

namespace larkspur {

class SkyboxController : public lark::Component {
  LARK_CLASS(SkyboxController)
 public:
  enum SkyboxType : std::int32_t { None = 0, Day = 1, Night = 2, Cloudy = 3, Sunset = 4 };

  // The sky materials in the order day, night, cloudy, sunset (set by the scene's builder);
  // a missing one shows the built-in sky of its kind.
  std::vector<lark::MaterialPtr> SkyboxMaterials;
  std::int32_t CurrentSkybox = None;
  bool PreLoadDay = false;      // start with the day sky
  lark::Ref<lark::Light> Sun;   // the level's sun; found by the tag "SunLight" when unset
  lark::Ref<lark::Light> Moon;  // optional: a soft directional light shown with the night sky
  // For a screen without a driving interface: the sky also puts the sun out at night and
  // gives the fog the sky's colour. In a level the interface does both.
  bool OwnsSunAndFog = false;

  void SetDay();
  void SetNight();
  void SetCloudy();
  void SetSunset();
  void ChangeSkybox(std::int32_t type);
  // The material index of a sky type: Day 0, Night 1, Cloudy 2, Sunset 3, any other 0.
  static int MaterialIndexOf(std::int32_t type);

  void Awake() override;
  void Start() override;

 private:
  SkyLook look_;
};

}  // namespace larkspur
