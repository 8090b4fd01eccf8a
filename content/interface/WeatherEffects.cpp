#include "interface/WeatherEffects.h"

#include "core/Runtime.h"
#include "foundation/SceneContract.h"
#include "render/Atmosphere.h"
#include "render/ParticleSystem.h"
#include "sky/SnowCover.h"
#include "sky/WeatherFollowCamera.h"

namespace larkspur::content {

namespace {
using lark::ParticleSystem;
}

WeatherEffects AddWeatherEffects(lark::GameObject& parent) {
  WeatherEffects out;
  auto& rt = lark::Runtime::Get();

  // Rain: thin fast streaks. Simulated in the world, so they slant past a moving train.
  auto& rain = rt.CreateObject("Rain", &parent);
  auto& rainFollow = rain.AddComponent<WeatherFollowCamera>();
  rainFollow.Height = 18.0f;
  rainFollow.Ahead = 34.0f;  // the camera just behind the shower: no drop brushes the lens
  {
    auto& ps = rain.AddComponent<ParticleSystem>();
    ps.shape = lark::ParticleShape::Box;
    ps.boxSize = glm::vec3(90.0f, 1.0f, 64.0f);
    ps.coneAngle = 3.0f;
    ps.startSpeed = {-26.0f, -21.0f};
    ps.startLifetime = {1.5f, 1.8f};
    ps.startSize = {0.035f, 0.055f};
    ps.startRotation = {0.0f, 0.0f};
    ps.rotationSpeed = {0.0f, 0.0f};
    ps.rateOverTime = 4000.0f;
    ps.maxParticles = 7000;
    ps.simulationSpace = lark::ParticleSpace::World;
    ps.renderMode = lark::ParticleRenderMode::Stretched;
    ps.lengthScale = 0.045f;
    ps.startColor = ps.startColor2 = {0.82f, 0.86f, 0.94f, 0.60f};
    ps.colorOverLifetime = {{0.0f, {1, 1, 1, 0}}, {0.08f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 1}}};
  }
  rain.SetActiveFlag(false);
  out.rain = &rain;

  // Snow: slow drifting flakes. Simulated round the camera, so they stay with a fast train
  // instead of being left behind at the top of their fall.
  auto& snow = rt.CreateObject("Snow", &parent);
  auto& snowFollow = snow.AddComponent<WeatherFollowCamera>();
  snowFollow.Height = 10.0f;
  snowFollow.Ahead = 24.0f;
  {
    auto& ps = snow.AddComponent<ParticleSystem>();
    ps.shape = lark::ParticleShape::Box;
    ps.boxSize = glm::vec3(56.0f, 1.0f, 44.0f);
    ps.coneAngle = 25.0f;
    ps.startSpeed = {-3.2f, -2.2f};
    ps.startLifetime = {8.0f, 10.0f};
    ps.startSize = {0.16f, 0.30f};
    ps.turbulence = 0.8f;
    ps.rateOverTime = 800.0f;
    ps.maxParticles = 7000;
    ps.simulationSpace = lark::ParticleSpace::Local;
    ps.startColor = ps.startColor2 = {1.0f, 1.0f, 1.0f, 0.92f};
    ps.colorOverLifetime = {{0.0f, {1, 1, 1, 0}}, {0.06f, {1, 1, 1, 1}}, {0.9f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
  }
  snow.SetActiveFlag(false);
  out.snow = &snow;
  parent.AddComponent<SnowCover>().Snowfall = &snow;  // the ground whitens while it falls
  return out;
}

lark::Light* AddMoonLight(lark::GameObject& parent, const MoonLight& m) {
  auto& moon = lark::Runtime::Get().CreateObject("Moon Light", &parent);
  moon.transform.SetLocalEulerAngles(m.eulerAngles);
  auto& light = moon.AddComponent<lark::Light>();
  light.type = lark::LightType::Directional;
  light.color = m.color;
  light.intensity = m.intensity;
  light.shadows = m.shadows;
  light.shadowStrength = 0.45f;
  light.SetEnabled(false);
  return &light;
}

lark::Light& AddSunLight(lark::GameObject& parent, const SunLight& s) {
  auto& sun = lark::Runtime::Get().CreateObject("Sun", &parent);
  sun.tag = tags::SunLight;
  sun.transform.SetLocalEulerAngles(s.eulerAngles);
  auto& light = sun.AddComponent<lark::Light>();
  light.type = lark::LightType::Directional;
  light.color = s.color;
  light.intensity = 1.2f;
  light.shadows = true;
  light.shadowStrength = s.shadowStrength;
  lark::Atmosphere::sun = &light;
  return light;
}

}  // namespace larkspur::content
