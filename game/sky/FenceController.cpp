#include "sky/FenceController.h"

#include <algorithm>
#include <array>

#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Runtime.h"
#include "spline/SplineFollower.h"

namespace larkspur {

bool FenceController::HidesFences(std::int32_t engine) {
  static constexpr std::array<std::int32_t, 7> kNoFence = {3, 8, 18, 27, 39, 43, 44};
  return std::find(kNoFence.begin(), kNoFence.end(), engine) != kNoFence.end();
}

void FenceController::Update() {
  std::vector<lark::GameObject*> sections;
  for (lark::Transform* t : transform().children()) sections.push_back(&t->gameObject());
  if (CullDistance == 0.0f) {
    for (lark::GameObject* s : sections) lark::Destroy(*s);
    return;
  }
  if (!Trains) return;
  lark::Guarded("Exception in FenceController Update: ", [&] {
    if (HidesFences(lark::ReadFieldAs<std::int32_t>(*Trains, "SelectedEngine"))) {
      for (lark::GameObject* s : sections) {
        if (s->ActiveFlag()) s->SetActiveFlag(false);
      }
      return;
    }
    // The train is where its engine runs: the first follower under the train.
    const lark::SplineFollower* engine = Trains->gameObject().FindInTree<lark::SplineFollower>();
    const glm::vec3 train = engine ? engine->transform().position() : Trains->transform().position();
    for (lark::GameObject* s : sections)
      s->SetActiveFlag(glm::distance(s->transform.position(), train) <= CullDistance);
  });
}

void FenceController::Describe(lark::ClassBuilder<FenceController>& c) {
  c.Field("Trains", &FenceController::Trains);
  c.Field("CullDistance", &FenceController::CullDistance);
}

}  // namespace larkspur
