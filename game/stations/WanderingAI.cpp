/*
 * Moves an alighting passenger along the platform, with small companions for its removal and its
 * size. Start hides the figure and launches the single delayed turn, while Update walks it forward
 * and reveals it after landing.
 */
#include "stations/WanderingAI.h"

#include "core/Log.h"
#include "core/Runtime.h"
#include "foundation/SceneCatalogue.h"
#include "stations/PassengerFindTrain.h"

namespace larkspur {

void WanderingAI::Start() {
  lark::Guarded("Exception in WanderingAI Start ", [&] {
    if (!controller) controller = gameObject().FindComponent<lark::CharacterBody>();
    MyRenderers = FigureMeshes(gameObject());
    ShowFigure(MyRenderers, false);
    StartRoutine(TurnSide());
  });
}

lark::Routine WanderingAI::TurnSide() {
  co_await lark::Wait(kTurnAfter);
  // Positive yaw turns left: a walk along -Z continues along -X.
  transform().Rotate({0.0f, 90.0f, 0.0f}, lark::Space::World);
}

void WanderingAI::Update() {
  lark::Guarded("Exception in WanderingAI Update ", [&] {
    if (controller) {
      controller->SimpleMove(transform().forward() * speed);
      if (controller->isGrounded()) groundHit = true;
    }
    // Without a controller nothing here sets groundHit, so the figure stays hidden.
    if (groundHit) ShowFigure(MyRenderers, true);
  });
}

void WanderingAI::Describe(lark::ClassBuilder<WanderingAI>& c) {
  c.Field("speed", &WanderingAI::speed);
  c.Field("MyRenderers", &WanderingAI::MyRenderers);
  c.Field("controller", &WanderingAI::controller);
  c.Field("groundHit", &WanderingAI::groundHit);
}

// The delay runs from Start.
void PassengerDeSpawn::Start() { lark::Runtime::Get().Destroy(gameObject(), static_cast<float>(LifeTime)); }

void PassengerDeSpawn::Describe(lark::ClassBuilder<PassengerDeSpawn>& c) {
  c.Field("LifeTime", &PassengerDeSpawn::LifeTime);
}

void PassengerScale::Start() {
  if (lark::Runtime::Get().activeScene().name() == scenes::Subway) Subway = true;
  // Multiplies the existing scale, so 1.5 becomes 1.05. A Subway flag set beforehand shrinks the
  // figure in other scenes too.
  if (Subway) transform().SetLocalScale(transform().localScale() * 0.7f);
}

void PassengerScale::Describe(lark::ClassBuilder<PassengerScale>& c) { c.Field("Subway", &PassengerScale::Subway); }

}  // namespace larkspur
