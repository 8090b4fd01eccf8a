#pragma once
// The cab interior of every roster engine with a cab camera: what the driver sees round the
// windows, built about the driver's eye ("CabCamera") for the engine's kind of cab:
//
//   steam        the boiler's backhead with its firebox doors, gauges, water glasses and the
//                regulator, the cab sides with their lookout openings
//   diesel       a driving desk with the throttle stand, brake valves and round gauges
//   electric     a wide desk with screens, a master controller and the pantograph switches
//   subway/tram  a narrow desk in the middle, the big front window and grab poles
//   high speed   a low dark console with screens under a wide windscreen
//
// in the engine's own colours (the cab walls take a shade of its paint). The interior is
// hidden until the cab view shows it: the engine gets an EngineInteriorController whose
// TrainCab is the interior, with the wipers in its wiper list and, in a steam cab, the firebox
// doors that a press opens.
#include "core/GameObject.h"

namespace larkspur::content {

// Which cab an engine has.
enum class CabKind { None, Steam, Diesel, Electric, Subway, HighSpeed };
CabKind CabKindOf(int engineIndex);

// Adds the interior under the template root's "CabCamera" (nothing when it has none or the
// engine is driven by hand).
void AddCabInterior(lark::GameObject& root, int engineIndex);

}  // namespace larkspur::content
