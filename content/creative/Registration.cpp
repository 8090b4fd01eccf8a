// Everything content/creative registers: the creative scene and the track selector screen.
#include "ContentRegistration.h"
#include "core/Runtime.h"
#include "creative/CustomEnvironmentScene.h"
#include "foundation/SceneCatalogue.h"

namespace larkspur::content {

void RegisterCreative() {
  auto& rt = lark::Runtime::Get();
  rt.RegisterScene({scenes::TrackChooser, scenes::kTrackChooserBuildIndex, "", BuildTrackChooser});
  rt.RegisterScene({scenes::CustomEnvironment, scenes::kCustomEnvironmentBuildIndex, "", BuildCustomEnvironment});
}

}  // namespace larkspur::content
