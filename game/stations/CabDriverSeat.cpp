#include "stations/CabDriverSeat.h"

#include <cmath>

#include "core/Log.h"
#include "core/Runtime.h"
#include "foundation/SceneContract.h"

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
    lark::GameObject* eye = NamedBelow(*MyTrainController->currentEngine, "CabCamera");
    const lark::Transform& at = eye ? eye->transform : MyTrainController->currentEngine->transform;
    const glm::vec3 f = at.forward();
    transform().SetPosition(at.position() - glm::vec3(0.0f, eye ? EyeHeight : 0.0f, 0.0f));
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
}

}  // namespace larkspur
