#pragma once
// The weather the driving interface switches: rain and snow falling round the camera
// (particle effects that follow whichever camera draws the world), and the moon's soft light
// that the night sky brings.
#include "core/GameObject.h"
#include "render/Light.h"

namespace larkspur::content {

struct WeatherEffects {
  lark::GameObject* rain = nullptr;  // inactive until it rains
  lark::GameObject* snow = nullptr;  // inactive until it snows
};

WeatherEffects AddWeatherEffects(lark::GameObject& parent);
// A directional light from high in the south-east, switched off until night.
lark::Light* AddMoonLight(lark::GameObject& parent);

}  // namespace larkspur::content
