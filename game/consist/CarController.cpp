#include "consist/CarController.h"

#include "anim/Animation.h"
#include "consist/CarCoupleStatus.h"
#include "consist/CartSpacer.h"
#include "core/Log.h"
#include "core/Runtime.h"
#include "foundation/SceneContract.h"
#include "train/TrainController.h"

namespace larkspur {

void CarController::ChangeCars() {
  ++CarIndex;
  if (CarIndex >= static_cast<std::int32_t>(Cars.size())) {
    CarIndex = 0;
    if (MyTrainController && !MyTrainController->CarScoreEarned) {
      MyTrainController->CarScoreEarned = true;
      TrainController::Score += 1.0f;
    }
  }
  DeSpawnCars();
  isPassengerSet = false;
  if (CarIndex < 0 || CarIndex >= static_cast<std::int32_t>(Cars.size()) || !Cars[CarIndex]) return;
  auto& set = lark::Runtime::Get().Instantiate(*Cars[CarIndex]);
  CurrentCars = set;
  // Passenger cars carry door markers.
  std::function<bool(lark::GameObject&)> hasDoors = [&](lark::GameObject& g) {
    if (g.tag == tags::Door || g.tag == tags::DoorBlocker) return true;
    for (auto* c : g.transform.children()) {
      if (hasDoors(c->gameObject())) return true;
    }
    return false;
  };
  isPassengerSet = hasDoors(set);
  if (MyTrainController) {
    if (auto* spacer = set.GetComponentInChildren<CartSpacer>(true)) {
      spacer->MyTrainController = MyTrainController;
      MyTrainController->CurrentCartSpacer = spacer;
    }
    if (auto* status = set.GetComponentInChildren<CarCoupleStatus>(true)) MyTrainController->CurrentCarCoupleStatus = status;
  }
}

void CarController::DeSpawnCars() {
  if (CurrentCars) lark::Runtime::Get().Destroy(*CurrentCars);
  CurrentCars.Reset();
}

bool CarController::IsPassengerTrain() { return CurrentCars && isPassengerSet; }

void CarController::StopWheelAnimations() {
  if (!CurrentCars) return;
  for (auto* a : CurrentCars->GetComponentsInChildren<lark::Animation>(true)) {
    for (auto& s : a->states()) s.speed = 0.0f;
  }
}

void CarController::StartAnimations(float speed) {
  if (!CurrentCars) return;
  for (auto* a : CurrentCars->GetComponentsInChildren<lark::Animation>(true)) {
    for (auto& s : a->states()) s.speed = speed;
  }
}

void CarController::Describe(lark::ClassBuilder<CarController>& c) {
  c.Field("Cars", &CarController::Cars);
  c.Field("CarIndex", &CarController::CarIndex);
  c.Field("CurrentCars", &CarController::CurrentCars);
  c.Field("MyTrainController", &CarController::MyTrainController);
  c.Field("isPassengerSet", &CarController::isPassengerSet);
  c.Op("ChangeCars", &CarController::ChangeCars);
  c.Op("DeSpawnCars", &CarController::DeSpawnCars);
  c.Op("IsPassengerTrain", &CarController::IsPassengerTrain);
}
LARK_REGISTER(CarController)

}  // namespace larkspur
