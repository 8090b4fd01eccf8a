#pragma once
// Scene-wide look: fog, ambient light and the sky. Each scene's builder sets what it needs
// (Reset() first for a clean slate); the values stay until changed.
//
//   lark::RenderSettings::fog = true;
//   lark::RenderSettings::fogStartDistance = 150; lark::RenderSettings::fogEndDistance = 600;
//   lark::RenderSettings::skybox = lark::Material::Sky(lark::SkyPreset::Sunset);
#include "core/Attributes.h"
#include "core/Object.h"
#include "render/Light.h"
#include "render/Material.h"

namespace lark {

class RenderSettings {
  LARK_STATIC_CLASS(RenderSettings)
 public:
  // Linear fog from fogStartDistance (clear) to fogEndDistance (only fog), world units.
  static inline bool fog = false;
  static inline glm::vec4 fogColor{0.70f, 0.80f, 0.90f, 1.0f};  // sRGB
  static inline float fogStartDistance = 0.0f;
  static inline float fogEndDistance = 300.0f;
  // Hemisphere ambient: surfaces facing up get the sky colour, facing down the ground colour.
  static inline glm::vec4 ambientSkyColor{0.50f, 0.58f, 0.70f, 1.0f};
  static inline glm::vec4 ambientGroundColor{0.30f, 0.28f, 0.24f, 1.0f};
  static inline float ambientIntensity = 1.0f;
  // The sky drawn behind everything by cameras that clear to the sky; null: background colour.
  static inline MaterialPtr skybox;
  // The light that casts shadows and places the sky's sun; absent: the brightest directional.
  static inline Ref<Light> sun;

  static void Reset();
};

}  // namespace lark
