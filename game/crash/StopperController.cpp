/*
 * Each frame measures how far the engine and the tagged yard cars are from this object, then
 * brakes the train or reports a track end to the crash handler. Start fills the references that
 * are still empty and gathers the cars; Update works from those without searching the scene again.
 * The car list is rebuilt only when GatherShuntingCars runs, at Start or when
 * CarController::OnChangedCars fires.
 */
#include "crash/StopperController.h"

#include "consist/CarController.h"
#include "core/Log.h"
#include "core/Runtime.h"
#include "crash/CrashHandler.h"
#include "foundation/SceneContract.h"
#include "train/EngineInfo.h"
#include "train/TrainController.h"

namespace larkspur {

namespace {

constexpr float kEngineMargin = 5.0f;  // taken off the engine's front coupling reach
constexpr float kCarReach = 5.0f;      // a free yard car this close crashes the train

}  // namespace

void StopperController::GatherShuntingCars() {
  ShuntingCars.clear();
  for (lark::GameObject* car : lark::FindAllTagged(tags::ShuntingCar)) ShuntingCars.emplace_back(car);
}

void StopperController::OnEnable() {
  // Removing first keeps a single subscription when the object is enabled more than once, since
  // only OnDestroy takes it away.
  CarController::OnChangedCars.RemoveAll(*this);
  CarController::OnChangedCars.Add(*this, [this] { GatherShuntingCars(); });
}

void StopperController::OnDestroy() { CarController::OnChangedCars.RemoveAll(*this); }

void StopperController::Start() {
  if (lark::GameObject* player = lark::FindTagged(tags::Player)) {
    if (!MyTrainController) MyTrainController = player->FindComponent<TrainController>();
    if (!MyCrashHandler) MyCrashHandler = player->FindComponent<CrashHandler>();
  }
  GatherShuntingCars();
}

void StopperController::Update() {
  lark::Guarded("Exception in StopperController: ", [&] {
    if (!MyTrainController) return;
    const glm::vec3 at = transform().position();
    const EngineInfo* info = MyTrainController->CurrentEngineInfo();
    // A FrontCouplingDistance of 12 gives a reach of 7; without engine info it is 10 - 5 = 5.
    const float reach = (info ? info->FrontCouplingDistance : 10.0f) - kEngineMargin;
    const glm::vec3 engine = MyTrainController->SplineWalkerNew.Checked().transform().position();
    if (glm::distance(engine, at) < reach) {
      if (JustStop) {
        MyTrainController->StopTrainNow();
      } else {
        if (MyCrashHandler) MyCrashHandler->TrackEnd();
        lark::Log::Info("Stopper Controler Carsh!");
      }
    }
    // With JustStop set, yard cars are not tested.
    if (!JustStop) {
      for (auto& car : ShuntingCars) {
        if (!car || glm::distance(car->transform.position(), at) >= kCarReach) continue;
        if (MyCrashHandler) MyCrashHandler->TrackEnd();
        lark::Log::Info("Stopper Carsh!");
      }
    }
    // Moved after the tests, so a shifted spline point counts from the next frame.
    if (MySplinePoint) transform().SetPosition(MySplinePoint->transform.position());
  });
}

void StopperController::Describe(lark::ClassBuilder<StopperController>& c) {
  c.Field("MyTrainController", &StopperController::MyTrainController);
  c.Field("MyCrashHandler", &StopperController::MyCrashHandler);
  c.Field("ShuntingCars", &StopperController::ShuntingCars);
  c.Field("MySplinePoint", &StopperController::MySplinePoint);
  c.Field("JustStop", &StopperController::JustStop);
  c.Op("GatherShuntingCars", &StopperController::GatherShuntingCars);
}

}  // namespace larkspur
