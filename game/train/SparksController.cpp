#include "train/SparksController.h"

#include <cmath>

#include "core/Log.h"
#include "core/Runtime.h"
#include "foundation/SceneContract.h"
#include "render/Bounds.h"
#include "render/MeshRenderer.h"
#include "train/TrainController.h"

namespace larkspur {

bool SparksController::SparksShown(bool breaksOn, float speed) { return breaksOn && std::trunc(speed) > 0.0f; }

void SparksController::ShowSparks(bool shown) {
  for (const auto& spark : Sparks) {
    if (spark && spark->ActiveFlag() != shown) spark->SetActiveFlag(shown);
  }
}

void SparksController::Start() {
  lark::Guarded("Exception in SparksController Start ", [&] {
    if (!MyGUIController) MyGUIController = lark::Runtime::Get().FindFirst<DrivingControls>();
    train_ = gameObject().FindInAncestors<TrainController>();
    if (!train_) {
      if (lark::GameObject* player = lark::FindTagged(tags::Player)) train_ = player->FindComponent<TrainController>();
    }
    ShowSparks(false);
  });
}

void SparksController::PlaceAtBogies() {
  if (!train_ || !train_->currentEngine) return;
  const lark::GameObject& engine = *train_->currentEngine;
  placedFor_ = &engine;
  const glm::mat4 toEngine = engine.transform.WorldToLocal();
  lark::Bounds body;
  for (auto* r : engine.FindAllInTree<lark::MeshRenderer>()) {
    if (const lark::Bounds b = r->bounds(); !b.empty()) body.Encapsulate(b.Transformed(toEngine));
  }
  if (body.empty()) return;
  const glm::mat4 engineToTrain = gameObject().transform.WorldToLocal() * engine.transform.LocalToWorld();
  for (const auto& spark : Sparks) {
    if (!spark) continue;
    glm::vec3 at = spark->transform.localPosition();
    const float along = at.z < 0.0f ? body.min.z * BogieShare : body.max.z * BogieShare;
    at.z = glm::vec3(engineToTrain * glm::vec4(0.0f, 0.0f, along, 1.0f)).z;
    spark->transform.SetLocalPosition(at);
  }
}

void SparksController::Update() {
  lark::Guarded("Exception in SparksController Update ", [&] {
    if (train_ && train_->currentEngine.Get() != placedFor_) PlaceAtBogies();
    const bool breaksOn = MyGUIController && MyGUIController->IsBreaksOn();
    ShowSparks(SparksShown(breaksOn, train_ ? train_->CurrentSpeed : 0.0f));
  });
}

void SparksController::Describe(lark::ClassBuilder<SparksController>& c) {
  c.Field("MyGUIController", &SparksController::MyGUIController);
  c.Field("Sparks", &SparksController::Sparks);
  c.Field("BogieShare", &SparksController::BogieShare);
}

}  // namespace larkspur
