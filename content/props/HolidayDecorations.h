#pragma once
// Seasonal decoration of a station platform, shown by the date (game/sky HolidayController,
// ChristmasLights): a Christmas tree with baubles and a star, strings of coloured lights along
// the platform's back, carved pumpkins by the benches, Easter eggs in a basket.
#include "core/GameObject.h"
#include "props/Station.h"

namespace larkspur::content {

// Adds the decorations (each hidden outside its season) to a platform built by AddPlatform.
void AddHolidayDecorations(lark::GameObject& platformRoot, const PlatformStyle& style);

}  // namespace larkspur::content
