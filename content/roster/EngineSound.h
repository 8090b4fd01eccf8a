#pragma once
// Gives an engine template its sound: the engine's audio source for the running sound, a horn
// source (tagged "HornSound") and a SoundManager with the clips of its traction: steam chuffs
// and a whistle, diesel rumble or electric hum with an air horn, a bell and the brake squeal.
#include "core/GameObject.h"

namespace larkspur::content {

// `root` is an engine template's root with its EngineInfo record already on it.
void AddEngineSound(lark::GameObject& root, int engineIndex);

}  // namespace larkspur::content
