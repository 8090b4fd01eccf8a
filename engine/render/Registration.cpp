// Everything engine/render registers: the renderer's components.
#include "EngineRegistration.h"
#include "render/Atmosphere.h"
#include "render/Camera.h"
#include "render/DecalProjector.h"
#include "render/Light.h"
#include "render/MeshInstancer.h"
#include "render/MeshRenderer.h"
#include "render/Outline.h"
#include "render/ParticleSystem.h"
#include "render/Quality.h"
#include "render/SkinnedMeshRenderer.h"
#include "render/Terrain.h"
#include "render/TrackExtrusion.h"

namespace lark {

void RegisterRender() {
  LARK_REGISTER(Camera);
  LARK_REGISTER(Light);
  LARK_REGISTER(MeshRenderer);
  LARK_REGISTER(DecalProjector);
  LARK_REGISTER(SkinnedMeshRenderer);
  LARK_REGISTER(MeshInstancer);
  LARK_REGISTER(ParticleSystem);
  LARK_REGISTER(Terrain);
  LARK_REGISTER(TrackExtrusion);
  LARK_REGISTER(Outline);
  LARK_REGISTER(Atmosphere);
  LARK_REGISTER(Quality);
}

}  // namespace lark
