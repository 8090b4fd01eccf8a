#include "track/TrackManager.h"

#include <cmath>

#include "core/Log.h"

namespace larkspur {

float TrackManager::ScaleFor(float trackWidth, const lark::TrackExtrusion& track) {
  return track.style.gauge > 0.0f ? trackWidth / track.style.gauge : 1.0f;
}

void TrackManager::Update() {
  lark::Guarded("Exception in TrackManager: ", [&] {
    if (!Train || !TrackExtrusion) return;
    EngineInfo* info = Train->CurrentEngineInfo();
    if (!info) return;
    const float scale = ScaleFor(info->TrackWidth, *TrackExtrusion);
    if (std::abs(TrackExtrusion->SidewaysScale - scale) > 1e-4f) TrackExtrusion->SidewaysScale = scale;
  });
}

void TrackManager::Describe(lark::ClassBuilder<TrackManager>& c) {
  c.Field("Train", &TrackManager::Train);
  c.Field("TrackExtrusion", &TrackManager::TrackExtrusion);
}

}  // namespace larkspur
