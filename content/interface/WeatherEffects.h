#pragma once
// The weather the driving interface switches: rain and snow falling round the camera
// (particle effects that follow whichever camera draws the world), the moon's soft light
// that the night sky brings, and the sun every scene lights itself with.
#include "core/GameObject.h"
#include "render/Light.h"

namespace larkspur::content {

struct WeatherEffects {
  lark::GameObject* rain = nullptr;  // inactive until it rains
  lark::GameObject* snow = nullptr;  // inactive until it snows
};

WeatherEffects AddWeatherEffects(lark::GameObject& parent);
// A soft blue directional light, switched off until night (a WeatherSky's `Moon`). By
// default from high in the south-east with faint shadows, as the levels have it.
struct MoonLight {
  glm::vec3 eulerAngles{-50.0f, 140.0f, 0.0f};  // degrees, local to the parent
  float intensity = 0.32f;
  glm::vec4 color{0.58f, 0.68f, 1.0f, 1.0f};
  bool shadows = true;
};
lark::Light* AddMoonLight(lark::GameObject& parent, const MoonLight& moon = {});

// The sun of a scene: a shadow-casting directional light on an object "Sun" tagged
// "SunLight", made the atmosphere's sun.
struct SunLight {
  glm::vec3 eulerAngles{-44.0f, -50.0f, 0.0f};  // degrees, local to the parent
  glm::vec4 color{1.0f, 0.96f, 0.88f, 1.0f};
  float shadowStrength = 0.7f;
};
lark::Light& AddSunLight(lark::GameObject& parent, const SunLight& sun = {});

}  // namespace larkspur::content
