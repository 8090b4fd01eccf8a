#include "consist/CarCoupleStatus.h"

#include "consist/FlexibleCarSpacer.h"
#include "consist/ShuntingController.h"

namespace larkspur {

namespace {

bool IsYardCar(const lark::Ref<FlexibleCarSpacer>& car) { return car && car->isNewFlexibleCar; }

}  // namespace

void CarCoupleStatus::Start() {
  ShuntingCars.clear();
  for (ShuntingController* car : gameObject().FindAllInTree<ShuntingController>(lark::Inactive::Include))
    ShuntingCars.emplace_back(car);
}

bool CarCoupleStatus::AnyCarConnected() const {
  for (const auto& car : ShuntingCars) {
    if (!car) continue;
    if (car->FrontCoupledToTrain || car->BackCoupledToTrain) return true;
    const FlexibleCarSpacer* spacer = car->MyFlexibleCarSpacer.Get();
    if (spacer && (IsYardCar(spacer->FrontCoupledTo) || IsYardCar(spacer->BackCoupledTo))) return true;
  }
  return false;
}

void CarCoupleStatus::Update() { ConnectedToTrain = AnyCarConnected(); }

void CarCoupleStatus::Describe(lark::ClassBuilder<CarCoupleStatus>& c) {
  c.Field("ShuntingCars", &CarCoupleStatus::ShuntingCars);
  c.Field("ConnectedToTrain", &CarCoupleStatus::ConnectedToTrain);
}

}  // namespace larkspur
