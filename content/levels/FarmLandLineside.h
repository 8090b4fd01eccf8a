#pragma once
// FarmLand's working line side: the track switch and the followers that obey it, the freight
// crane with its loading pad, level crossings with barriers and waiting road vehicles, signals,
// the overhead line over the southern straight past Denver, the opposite train's station
// stops and the track width that follows the engine. Called by BuildFarmLand once the trains
// and the driving interface exist.
#include "core/GameObject.h"
#include "core/Scene.h"
#include "interface/DrivingInterface.h"
#include "render/Terrain.h"
#include "spline/TrackSpline.h"
#include "train/TrainController.h"

namespace larkspur::content {

namespace farmland {

// Where the crane works: the engine stands here on "MainSpline" (metres from its start) with
// the crane set, and the crates are set down on the pad to the left of the crane car.
inline constexpr float kCraneStop = 1575.0f;
// The overhead line spans "MainSpline" between these distances (the southern straight east of
// Denver's platforms).
inline constexpr float kWiresFrom = 445.0f, kWiresTo = 885.0f;

}  // namespace farmland

struct FarmLandTracks {
  lark::TrackSpline& main;
  lark::TrackSpline& opposite;
  lark::TrackSpline& branch;
};

void BuildFarmLandLineside(lark::GameObject& world, const lark::Terrain& terrain, const FarmLandTracks& tracks,
                           TrainController& player, TrainController& opposite, const DrivingInterface& ui);

}  // namespace larkspur::content
