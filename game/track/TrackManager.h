#pragma once
// Keeps a track's mesh as wide as the current engine's track: narrow-gauge engines run on
// narrow track. The mesh generator rebuilds itself when its sideways scale changes.
#include "core/Attributes.h"
#include "render/TrackExtrusion.h"
#include "train/TrainController.h"

namespace larkspur {

class TrackManager : public lark::Component {
  LARK_CLASS(TrackManager)
  lark::Ref<TrainController> Train;
  lark::Ref<lark::TrackExtrusion> TrackExtrusion;  // the track mesh of one spline

  // The sideways scale that makes the track as wide as the engine's (metres / metres).
  static float ScaleFor(float trackWidth, const lark::TrackExtrusion& track);

  void Update() override;
};

}  // namespace larkspur
