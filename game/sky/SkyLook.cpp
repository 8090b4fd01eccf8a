#include "sky/SkyLook.h"

#include <cmath>

#include "core/Transform.h"
#include "render/Atmosphere.h"

namespace larkspur {

namespace {

// The sun's look at sunset: warm, dim and low, so the shadows grow long.
constexpr glm::vec4 kSunsetSun{1.0f, 0.62f, 0.36f, 1.0f};
constexpr float kSunsetElevation = 11.0f;  // degrees above the horizon
// Ambient light by sky, as multiples of the scene's own (day) ambient colours.
struct AmbientLook {
  glm::vec3 sky, ground;
  float intensity;
};
constexpr AmbientLook kCloudy{{0.95f, 0.95f, 0.98f}, {0.9f, 0.9f, 0.92f}, 0.95f};
constexpr AmbientLook kSunset{{0.95f, 0.70f, 0.62f}, {0.80f, 0.58f, 0.50f}, 0.75f};
constexpr AmbientLook kNight{{0.22f, 0.28f, 0.46f}, {0.16f, 0.17f, 0.24f}, 0.55f};
// Fog colours of the sky kinds for a sky that owns the fog (sRGB); a clear day keeps the
// scene's own.
constexpr glm::vec4 kNightFog{0.05f, 0.07f, 0.12f, 1.0f};
constexpr glm::vec4 kCloudyFog{0.62f, 0.66f, 0.70f, 1.0f};
constexpr glm::vec4 kSunsetFog{0.84f, 0.62f, 0.52f, 1.0f};

lark::SkyPreset SkyPresetOf(std::int32_t kind) {
  switch (kind) {
    case SkyNight: return lark::SkyPreset::Night;
    case SkyCloudy: return lark::SkyPreset::Cloudy;
    case SkySunset: return lark::SkyPreset::Sunset;
    default: return lark::SkyPreset::Day;
  }
}

}  // namespace

void SkyLook::Capture(lark::Light* sun) {
  if (captured_) return;
  captured_ = true;
  using RS = lark::Atmosphere;
  if (RS::skybox && RS::skybox->shader == lark::ShaderKind::Sky) daySky_ = RS::skybox;
  ambientSky_ = RS::skyAmbient;
  ambientGround_ = RS::groundAmbient;
  ambientIntensity_ = RS::ambientStrength;
  fogColor_ = RS::fogColor;
  if (sun) {
    sunColor_ = sun->color;
    sunIntensity_ = sun->intensity;
    sunShadow_ = sun->shadowStrength;
    sunRotation_ = sun->transform().rotation();
  }
}

void SkyLook::Apply(std::int32_t kind, lark::Light* sun, lark::Light* moon, bool ownsSunAndFog,
                    const lark::MaterialPtr& sky) {
  Capture(sun);
  using RS = lark::Atmosphere;
  if (sky)
    RS::skybox = sky;
  else if (kind == SkyDay && daySky_)
    RS::skybox = daySky_;
  else
    RS::skybox = lark::Material::Sky(SkyPresetOf(kind));

  AmbientLook look{{1, 1, 1}, {1, 1, 1}, 1.0f};
  if (kind == SkyCloudy)
    look = kCloudy;
  else if (kind == SkySunset)
    look = kSunset;
  else if (kind == SkyNight)
    look = kNight;
  RS::skyAmbient = glm::vec4(glm::vec3(ambientSky_) * look.sky, ambientSky_.w);
  RS::groundAmbient = glm::vec4(glm::vec3(ambientGround_) * look.ground, ambientGround_.w);
  RS::ambientStrength = ambientIntensity_ * look.intensity;

  if (sun) {
    sun->transform().SetRotation(sunRotation_);
    sun->color = sunColor_;
    sun->intensity = sunIntensity_;
    sun->shadowStrength = sunShadow_;
    if (kind == SkyCloudy) {
      // An overcast sky: soft light, faint shadows.
      sun->intensity = sunIntensity_ * 0.55f;
      sun->shadowStrength = sunShadow_ * 0.35f;
    } else if (kind == SkySunset) {
      sun->color = kSunsetSun;
      sun->intensity = sunIntensity_ * 0.8f;
      // Keep the sun's heading, bring it down to the horizon.
      glm::vec3 f = sun->transform().forward();
      glm::vec2 flat(-f.x, -f.z);
      flat = glm::length(flat) > 1e-3f ? glm::normalize(flat) : glm::vec2(0.0f, 1.0f);
      float e = glm::radians(kSunsetElevation);
      glm::vec3 towardsSun(flat.x * std::cos(e), std::sin(e), flat.y * std::cos(e));
      sun->transform().LookAt(sun->transform().position() - towardsSun);
    }
  }
  if (moon) moon->SetEnabled(kind == SkyNight);
  if (ownsSunAndFog) {
    if (sun) sun->SetEnabled(kind != SkyNight);
    RS::fogColor = kind == SkyNight    ? kNightFog
                   : kind == SkyCloudy ? kCloudyFog
                   : kind == SkySunset ? kSunsetFog
                                       : fogColor_;
  }
}

}  // namespace larkspur
