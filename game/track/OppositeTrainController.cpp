/*
 * Halts the opposite train at stations and sends it off again. Update begins a halt and starts
 * Restart, which waits out the dwell, restores the speed and then clears Stopped. That flag keeps
 * Update from beginning another halt in the meantime.
 */
#include "track/OppositeTrainController.h"

#include "core/Log.h"

namespace larkspur {

namespace {

constexpr float kDwell = 60.0f;         // seconds at a station
constexpr float kLeavingSpeed = 10.0f;  // world units per second
constexpr float kLeaving = 5.0f;        // seconds before it may stop again

}  // namespace

void OppositeTrainController::Start() {
  // A new engine may halt at once, whatever the previous one was doing.
  TrainLink::OnChangedEngine.Add(*this, [this] { Stopped = false; });
}

void OppositeTrainController::Update() {
  lark::Guarded("Exception in OppositeTrainController: ", [&] {
    if (!OppositeTrain) {
      lark::Log::Info("OppositeTrainController found null OppositeTrain");
      return;
    }
    // The passenger call comes last, so it is made only for a running train that is free to stop,
    // and its result decides the halt.
    if (Stopped || !(OppositeTrain->CurrentSpeed > 0) || !OppositeTrain->SpawnPassengerOpposite()) return;
    OppositeTrain->StopTrain();
    Stopped = true;
    StartRoutine(Restart());
  });
}

lark::Routine OppositeTrainController::Restart() {
  co_await lark::Wait(kDwell);
  lark::Guarded("Exception in OppositeTrainController: ", [&] {
    if (!OppositeTrain) return;
    if (OppositeTrain->SplineWalkerNew) OppositeTrain->SplineWalkerNew->SetSpeed(kLeavingSpeed);
    // The train's own speed and its follower's are set to the same value.
    OppositeTrain->CurrentSpeed = kLeavingSpeed;
  });
  co_await lark::Wait(kLeaving);
  // Comes 65 seconds after the halt: 60 standing and 5 leaving. It sits outside the guarded block,
  // so the flag is cleared even if the train is gone.
  Stopped = false;
}

void OppositeTrainController::Describe(lark::ClassBuilder<OppositeTrainController>& c) {
  c.Field("OppositeTrain", &OppositeTrainController::OppositeTrain);
  c.Field("Stopped", &OppositeTrainController::Stopped);
}

}  // namespace larkspur
