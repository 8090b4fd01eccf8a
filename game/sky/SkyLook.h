#pragma once
// How a sky kind lights a scene: the sky material, the ambient light, the sun's colour,
// strength, shadows and height, a moon at night, and (for a screen without a driving
// interface) the sun switched off at night and the fog in the sky's colour. The scene's own
// ambient light, fog and sun are taken as the clear day the first time.
#include <cstdint>

#include "render/Light.h"
#include "render/Material.h"

namespace larkspur {

// Sky kinds, the values of a sky's CurrentSkybox.
enum SkyKind : std::int32_t { SkyNone = 0, SkyDay = 1, SkyNight = 2, SkyCloudy = 3, SkySunset = 4 };

class SkyLook {
 public:
  // Takes the scene's look as the clear day (once; later calls do nothing).
  void Capture(lark::Light* sun);
  // Lights the scene for `kind`; `sky` is the material to show (null: the built-in sky of
  // the kind, or the scene's own sky for the day).
  void Apply(std::int32_t kind, lark::Light* sun, lark::Light* moon, bool ownsSunAndFog,
             const lark::MaterialPtr& sky = nullptr);

 private:
  bool captured_ = false;
  lark::MaterialPtr daySky_;  // the scene's own sky, if it had one
  glm::vec4 ambientSky_{0.5f}, ambientGround_{0.3f};
  float ambientIntensity_ = 1.0f;
  glm::vec4 fogColor_{0.7f};
  glm::vec4 sunColor_{1.0f};
  float sunIntensity_ = 1.0f;
  float sunShadow_ = 0.85f;
  glm::quat sunRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace larkspur
