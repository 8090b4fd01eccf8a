/*
 * Checks the switch and the engine's spline each frame and releases the coupler while both
 * conditions hold. Nothing here locks it again.
 */
#include "track/DisconnectOnConnection.h"

#include "core/Log.h"

namespace larkspur {

void DisconnectOnConnection::Update() {
  lark::Guarded("Exception in DisconnectOnConnection: ", [&] {
    // Straight is the usual early exit; a missing controller also means nothing is uncoupled.
    if (!MyConnectionController || MyConnectionController->Straight) return;
    lark::SplineFollower* engine = MyTrainController ? MyTrainController->SplineWalkerNew.Get() : nullptr;
    if (!engine || !engine->spline() || engine->spline()->gameObject().name != SplineToDecoupleOn) return;
    // The coupler is required only once the conditions hold, so an unset one raises no error
    // before the engine is on that spline.
    if (!MyCoupleController) throw lark::MissingReferenceError("DisconnectOnConnection has no MyCoupleController");
    // Uncoupling: the lock comes off and the coupler sounds.
    MyCoupleController->CoupleLocked = false;
    MyCoupleController->PlayCoupleSound();
  });
}

void DisconnectOnConnection::Describe(lark::ClassBuilder<DisconnectOnConnection>& c) {
  c.Field("MyConnectionController", &DisconnectOnConnection::MyConnectionController);
  c.Field("MyTrainController", &DisconnectOnConnection::MyTrainController);
  c.Field("MyCoupleController", &DisconnectOnConnection::MyCoupleController);
  c.Field("SplineToDecoupleOn", &DisconnectOnConnection::SplineToDecoupleOn);
}

}  // namespace larkspur
