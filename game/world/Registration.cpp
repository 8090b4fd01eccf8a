// Everything game/world registers: scene loading and music, the helpers,
// the hooks that give colliders their shapes from what their objects draw, and the camera
// ray that presses on the world follow.
#include "world/Registration.h"
#include "world/HelperUtilities.h"
#include "world/MeshCombining.h"
#include "world/MeshShapes.h"
#include "world/MusicController.h"
#include "world/PerformanceManager.h"
#include "world/PointerRays.h"
#include "world/SceneLoader.h"
#include "world/SceneryCulling.h"

namespace larkspur {

void RegisterWorld() {
  LARK_REGISTER(SceneLoader);
  LARK_REGISTER(MusicController);
  LARK_REGISTER(HelperUtilities);
  LARK_REGISTER(PerformanceManager);
  LARK_REGISTER(QualityCull);
  LARK_REGISTER(DistanceCull);
  LARK_REGISTER(DistanceRenderer);
  LARK_REGISTER(TrackCull);
  LARK_REGISTER(DisableWhenClose);
  LARK_REGISTER(MeshMerger);
  LARK_REGISTER(CombineMesh);
  LARK_REGISTER(Script_Billboard_Create);
  InstallMeshShapes();
  InstallPointerRays();
}

}  // namespace larkspur
