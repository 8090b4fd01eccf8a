#include "stations/CabDriverSeat.h"

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "core/Runtime.h"
#include "foundation/SceneContract.h"
#include "render/Bounds.h"
#include "render/MeshRenderer.h"

namespace larkspur {

namespace {
lark::GameObject* NamedBelow(lark::GameObject& root, const std::string& name) {
  if (root.name == name) return &root;
  for (lark::Transform* child : root.transform.children()) {
    if (lark::GameObject* found = NamedBelow(child->gameObject(), name)) return found;
  }
  return nullptr;
}
}  // namespace

void CabDriverSeat::Start() {
  if (!MyTrainController) {
    if (lark::GameObject* player = lark::FindTagged(tags::Player))
      MyTrainController = player->FindComponent<TrainController>();
  }
}

void CabDriverSeat::Update() {
  lark::Guarded("Exception in CabDriverSeat Update ", [&] {
    if (!MyTrainController || !MyTrainController->currentEngine) return;
    lark::GameObject& engine = *MyTrainController->currentEngine;
    if (&engine != seatEngine_.Get()) {
      seatEngine_ = &engine;
      // Half the body's width on the driver's side, in the engine's frame.
      lark::Bounds body;
      const glm::mat4 toEngine = engine.transform.WorldToLocal();
      for (auto* r : engine.FindAllInTree<lark::MeshRenderer>()) {
        if (const lark::Bounds b = r->bounds(); !b.empty()) body.Encapsulate(b.Transformed(toEngine));
      }
      sideWall_ = body.empty() ? 1.2f : body.max.x;
      // An engine without a marked eye: the driver's eye a metre below the roof, 1.5 behind the front.
      estimatedEye_ = body.empty() ? glm::vec3(0.0f, EyeHeight + 1.0f, -2.0f)
                                   : glm::vec3(body.max.x * 0.45f, body.max.y - 1.0f, body.min.z + 1.5f);
    }
    lark::GameObject* eye = NamedBelow(engine, "CabCamera");
    const glm::vec3 eyeLocal = eye ? engine.transform.PointToLocal(eye->transform.position()) : estimatedEye_;
    // At the driver's side window, leaning out of it a little: the head and a shoulder show
    // beside the cab. The eye sits about halfway out to the cab's side (never beyond the body).
    const float wall = std::min(sideWall_, eyeLocal.x * 1.75f);
    const glm::vec3 seatLocal{wall - LeanIn, eyeLocal.y - EyeHeight, eyeLocal.z + 0.2f};
    transform().SetPosition(engine.transform.PointToWorld(seatLocal));
    const glm::vec3 f = engine.transform.forward();
    transform().SetEulerAngles({0.0f, glm::degrees(std::atan2(-f.x, -f.z)), 0.0f});
    const EngineInfo* info = MyTrainController->CurrentEngineInfo();
    const std::size_t kind =
        info && info->DriverIndex >= 0 && info->DriverIndex <= 2 ? static_cast<std::size_t>(info->DriverIndex) : 0;
    for (lark::Transform* model : transform().children()) {
      for (std::size_t i = 0; i < model->childCount(); ++i) {
        lark::GameObject& figure = model->GetChild(i).gameObject();
        if (figure.ActiveFlag() != (i == kind)) figure.SetActiveFlag(i == kind);
      }
    }
  });
}

void CabDriverSeat::Describe(lark::ClassBuilder<CabDriverSeat>& c) {
  c.Field("MyTrainController", &CabDriverSeat::MyTrainController);
  c.Field("EyeHeight", &CabDriverSeat::EyeHeight);
  c.Field("LeanIn", &CabDriverSeat::LeanIn);
}

}  // namespace larkspur
