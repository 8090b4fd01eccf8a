#include "consist/ShuntingController.h"

#include <cmath>
#include <string>

#include "consist/CarController.h"
#include "consist/CartSpacer.h"
#include "consist/CoupleController.h"
#include "consist/FlexibleCarSpacer.h"
#include "consist/TrainLink.h"
#include "core/Log.h"
#include "core/Runtime.h"
#include "foundation/SceneContract.h"

namespace larkspur {

using lark::Log;
using lark::SplineFollower;

namespace {

// A car starting up waits this many frames before it couples to anything.
constexpr std::int32_t kStartFrames = 20;

bool OnSameSplineName(const SplineFollower& a, const SplineFollower& b) {
  const lark::TrackSpline* sa = a.spline();
  const lark::TrackSpline* sb = b.spline();
  if (!sa || !sb) return false;
  return sa == sb || sa->gameObject().name == sb->gameObject().name;
}

glm::vec3 PositionOf(const lark::Ref<lark::GameObject>& o) { return o->transform.position(); }

// Teleports the car by the whole distance to its target when it reaches the limit. Returns
// whether it moved.
bool MoveToTarget(SplineFollower& car, float target, float limit) {
  const float error = target - car.absolutePosition();
  if (std::abs(error) < limit) return false;
  car.Teleport(std::abs(error), error > 0 ? lark::SplineDirection::Forward : lark::SplineDirection::Backward);
  return true;
}

ShuntingController* ShuntingOf(const lark::Ref<FlexibleCarSpacer>& car) {
  return car ? car->gameObject().FindComponent<ShuntingController>() : nullptr;
}

}  // namespace

// ------------------------------------------------------------------ engine allowances

float ShuntingController::TenderAllowance(std::int32_t engine) {
  switch (engine) {
    case 2: return 4.2f;
    case 12:
    case 25: return 5.1f;
    case 17:
    case 41: return 8.2f;
    case 24:
    case 42: return 9.4f;
    case 28: return 9.2f;
    case 31: return 11.0f;
    case 46: return 1.1f;
    case 53: return 7.1f;
    default: return 8.8f;
  }
}

float ShuntingController::AdjustDistance(std::int32_t engine) {
  switch (engine) {
    case 3: return 0.51f;
    case 6: return 0.4f;
    case 9:
    case 10: return 0.5f;
    case 11: return 0.45f;
    case 13:
    case 14: return 0.35f;
    case 16: return 1.6f;
    case 18: return 3.3f;
    case 19: return 0.7f;
    case 20: return 0.35f;
    case 24:
    case 25: return 0.55f;
    case 27: return 1.35f;
    case 28: return 0.55f;
    case 29: return 0.45f;
    case 30: return -6.6f;
    case 31: return 0.6f;
    case 38: return 3.1f;
    case 39: return 0.6f;
    case 42: return 0.5f;
    case 44: return 4.8f;
    case 46: return 0.8f;
    case 49: return 0.5f;
    case 58: return -1.8f;
    case 60: return -2.7f;
    default: return 0.0f;
  }
}

float ShuntingController::AdjustBackCoupleDistance() {
  float distance = 0.0f;
  if (MyDoubleEngineController && lark::ReadFieldAs<bool>(*MyDoubleEngineController, "DoubleEngineEnabled")) {
    lark::GameObject* second = lark::ResolveObjectValue(
        lark::ReadField(*MyDoubleEngineController, "CurrentDoubleEngine"), &lark::DefaultResolver());
    if (second) {
      if (auto* spacer = second->FindInTree<CartSpacer>(lark::Inactive::Include))
        distance += spacer->Distance + spacer->InitDistanceOffset + spacer->ShuntingDistanceOffset + 1.0f;
    }
  }
  if (MyTrainController && MyTrainController->HasActiveTender())
    distance += TenderAllowance(MyTrainController->Engine());
  return distance;
}

void ShuntingController::GetCurrentShuntingCarDistance() {
  if (!MyTrainController) return;
  const std::optional<EngineMeasures> measures = MyTrainController->CurrentMeasures();
  if (!measures) return;
  if (MyFlexibleCarSpacer && MyFlexibleCarSpacer->NoCarSpacer) {
    FrontCoupleTrainDistance = measures->ShuntingDistanceOffset + InitDistanceOffset;
    return;
  }
  const CartSpacer* set = CurrentSetSpacer();
  FrontCoupleTrainDistance = measures->ShuntingDistanceOffset + (set ? set->InitDistanceOffset : 0.0f) + 2.0f;
}

// ------------------------------------------------------------------ references and lifecycle

CartSpacer* ShuntingController::CurrentSetSpacer() const {
  if (!MyTrainController) return nullptr;
  return lark::ResolveComponent<CartSpacer>(lark::ReadField(*MyTrainController, "CurrentCartSpacer"));
}

bool ShuntingController::IsYardCar() const { return MyFlexibleCarSpacer && MyFlexibleCarSpacer->isNewFlexibleCar; }

bool ShuntingController::FindReferences(bool logMissing) {
  if (!MyWalker) MyWalker = gameObject().FindComponent<SplineFollower>();
  if (!MyFlexibleCarSpacer) MyFlexibleCarSpacer = gameObject().FindComponent<FlexibleCarSpacer>();
  if (lark::GameObject* player = lark::FindTagged(tags::Player)) {
    if (!MyTrainController) MyTrainController = player->FindComponent<TrainLink>();
    if (!MyCoupleController) MyCoupleController = player->FindComponent<CoupleController>();
  }
  if (!MyDoubleEngineController) {
    if (lark::GameObject* de = lark::FindTagged(tags::DoubleEngine))
      MyDoubleEngineController = de->FindComponentNamed("DoubleEngineController");
  }
  if (!logMissing) return true;
  const std::string& name = gameObject().name;
  bool complete = true;
  auto report = [&](bool present, const char* what) {
    if (present) return;
    complete = false;
    Log::Error(name + what);
  };
  report(bool(MyWalker), " MyWalker is null ");
  report(bool(MyFlexibleCarSpacer), " MyFlexibleCarSpacer is null ");
  report(bool(MyCoupleController), " MyCoupleController is null ");
  report(bool(MyTrainController), " MyTrainController is null ");
  report(bool(MyDoubleEngineController), " MyDoubleEngineController is null ");
  return complete;
}

void ShuntingController::GatherShuntingCars() {
  ShuntingCars.clear();
  for (lark::GameObject* car : lark::FindAllTagged(tags::ShuntingCar)) ShuntingCars.emplace_back(car);
}

void ShuntingController::Start() {
  lark::Guarded("Exception in ShuntingController Start: ", [&] {
    CarController::OnChangedCars.Add(*this, [this] { OnChangedCars(); });
    FindReferences(false);
    if (IsYardCar() && MyWalker) {
      OriginalPosition = MyWalker->absolutePosition();
      OriginalSpline = MyWalker->spline();
    }
    GetCurrentShuntingCarDistance();
  });
}

void ShuntingController::OnEnable() { GatherShuntingCars(); }

void ShuntingController::OnDestroy() { CarController::OnChangedCars.RemoveAll(*this); }

void ShuntingController::OnChangedCars() {
  lark::Guarded("Exception in ShuntingController OnChangedCars: ", [&] {
    GatherShuntingCars();
    if (IsYardCar() && MyWalker) {
      if (OriginalSpline) MyWalker->SetSpline(OriginalSpline.Get());
      MyWalker->SetAbsolutePosition(OriginalPosition);
      // Back where it started, it stands: a car the old set was pushing would roll on, and the
      // coupler would go on reporting it held.
      MyWalker->SetSpeed(0.0f);
      if (MyCoupleController && (BackCoupledToTrain || FrontCoupledToTrain)) {
        MyCoupleController->IsShuntingBackCoupled = false;
        MyCoupleController->IsShuntingFrontCoupled = false;
      }
      BackCoupledToTrain = false;
      FrontCoupledToTrain = false;
      MyFlexibleCarSpacer->FrontCoupled = false;
      MyFlexibleCarSpacer->BackCoupled = false;
    }
    GetCurrentShuntingCarDistance();
  });
}

void ShuntingController::SetCarSpacerFlag(bool flag) {
  for (auto& car : ShuntingCars) {
    if (!car) {
      Log::Info("SetCarSpacerFlag ShuntingCars has a null member");
      continue;
    }
    auto* spacer = car->FindComponent<FlexibleCarSpacer>();
    if (spacer && !spacer->isNewFlexibleCar) spacer->CarSpacerEnabled = flag;
  }
}

// ------------------------------------------------------------------ frame step

void ShuntingController::Update() {
  FindReferences(true);
  if (gameObject().name == names::EmptyCar) return;
  GetCurrentShuntingCarDistance();
  if (!MyCoupleController || !MyFlexibleCarSpacer || !MyTrainController) {
    Log::Warning("ShuntingController Found Nulls");
    return;
  }
  lark::Guarded("Exception in ShuntingController Update: ", [&] {
    CoupleController& couple = *MyCoupleController;
    FlexibleCarSpacer& spacer = *MyFlexibleCarSpacer;
    // A yard car and a set car joined: the set now runs through the yard.
    if (!couple.IsFlexibleCoupled) {
      const bool mixedFront =
          spacer.FrontCoupledTo && spacer.FrontCoupledTo->isNewFlexibleCar != spacer.isNewFlexibleCar;
      const bool mixedBack = spacer.BackCoupledTo && spacer.BackCoupledTo->isNewFlexibleCar != spacer.isNewFlexibleCar;
      if (mixedFront || mixedBack) couple.IsFlexibleCoupled = true;
    }
    CartSpacer* set = CurrentSetSpacer();
    if (BackCoupledToTrain || FrontCoupledToTrain) {
      spacer.ShuntingCar = true;
      if (IsYardCar() && set) {
        set->FlexibleCarsEnabled = true;
        set->EnableAllCars();
      }
    } else {
      spacer.ShuntingCar = false;
    }
    CarSpacerEnabled = set && set->enabled();
    spacer.CarSpacerEnabled = CarSpacerEnabled;
  });
  HandleCarsConnectedToTrain();
}

void ShuntingController::HandleCarsConnectedToTrain() {
  if (Frames <= kStartFrames) {
    ++Frames;
    if (Frames < kStartFrames) return;
  }
  const char* missing = nullptr;
  if (!MyFlexibleCarSpacer)
    missing = "MyFlexibleCarSpacer";
  else if (!MyWalker)
    missing = "MyWalker";
  else if (!MyTrainController)
    missing = "MyTrainController";
  else if (!MyFlexibleCarSpacer->FrontCoupler)
    missing = "MyFlexibleCarSpacer.FrontCoupler";
  else if (!MyCoupleController)
    missing = "MyCoupleController";
  if (missing) {
    Log::Info(std::string("HandleCarsConnectedToTrain has null: ") + missing);
    return;
  }
  SplineFollower* engine = MyTrainController->EngineFollower().Get();
  if (!engine) return;
  MyWalker->Direction = engine->Direction;
  lark::Guarded("Exception in HandleCarsConnectedToTrain Connect Train Cars: ", [&] { CoupleToEngine(); });
  CoupleToOtherCars();
  lark::Guarded("Exception in HandleCarsConnectedToTrain Decouple Scenarios: ", [&] { UncoupleFromEngine(); });
  KeepUpWithEngine();
  if (FrontCoupledToTrain) MyCoupleController->IsShuntingFrontCoupled = true;
  if (BackCoupledToTrain) MyCoupleController->IsShuntingBackCoupled = true;
}

void ShuntingController::CoupleToEngine() {
  FlexibleCarSpacer& spacer = *MyFlexibleCarSpacer;
  const SplineFollower& engine = MyTrainController->EngineFollower().Checked();
  const glm::vec3 enginePosition = engine.transform().position();
  const bool sameTrack = OnSameSplineName(engine, *MyWalker);
  if (spacer.trainInFront) {
    // Reversing onto the car: it hangs behind the engine.
    const float reach = AdjustBackCoupleDistance() + FrontCoupleTrainDistance + spacer.MyWidth * 0.5f -
                        (spacer.NoCarSpacer ? 0.9f : 0.5f);
    const ShuntingController* ahead = ShuntingOf(spacer.FrontCoupledTo);
    if (glm::distance(enginePosition, PositionOf(spacer.FrontCoupler)) <= reach && sameTrack &&
        (!ahead || !ahead->FrontCoupledToTrain))
      FrontCoupledToTrain = true;
  } else if (spacer.RearCoupler) {
    // Driving into the car: it is pushed ahead of the engine.
    const std::optional<EngineMeasures> measures = MyTrainController->CurrentMeasures();
    if (!measures) return;
    const ShuntingController* behind = ShuntingOf(spacer.BackCoupledTo);
    if (glm::distance(enginePosition, PositionOf(spacer.RearCoupler)) <= measures->BackCoupleDistance && sameTrack &&
        !BackCoupledToTrain && !(behind && behind->BackCoupledToTrain)) {
      BackCoupledToTrain = true;
      MyCoupleController->BackCoupleAchievement();
    }
  }
}

void ShuntingController::CoupleToOtherCars() {
  FlexibleCarSpacer& spacer = *MyFlexibleCarSpacer;
  const std::string& name = gameObject().name;
  for (auto& other : ShuntingCars) {
    lark::Guarded("Exception in HandleCarsConnectedToTrain Connect/Couple foreach: ", [&] {
      if (!other || !other->IsActiveInTree() || other->name == name) return;
      FlexibleCarSpacer* otherSpacer = other->FindComponent<FlexibleCarSpacer>();
      if (!otherSpacer) {
        Log::Info("HandleCarsConnectedToTrain 1 carSpacer Null");
        return;
      }
      if (otherSpacer->MyTrainController && otherSpacer->MyTrainController->IsOpposite()) return;
      bool joined = false;
      if (!spacer.BackCoupledTo) {
        if (!spacer.RearCoupler) {
          Log::Info("HandleCarsConnectedToTrain RearCoupler Null " + name);
        } else if (!otherSpacer->FrontCoupler) {
          Log::Info("HandleCarsConnectedToTrain carSpacer FrontCoupler Null " + other->name);
        } else if (glm::distance(PositionOf(spacer.RearCoupler), PositionOf(otherSpacer->FrontCoupler)) <=
                   FrontCoupleDistance + 0.15f) {
          spacer.BackCoupled = true;
          spacer.BackCoupledTo = otherSpacer;
          joined = true;
        }
      }
      if (!spacer.FrontCoupledTo) {
        if (!spacer.FrontCoupler) {
          Log::Info("HandleCarsConnectedToTrain FrontCoupler Null " + name);
        } else if (!otherSpacer->RearCoupler) {
          Log::Info("HandleCarsConnectedToTrain carSpacer RearCoupler Null " + other->name);
        } else if (glm::distance(PositionOf(spacer.FrontCoupler), PositionOf(otherSpacer->RearCoupler)) <=
                   FrontCoupleDistance) {
          spacer.FrontCoupled = true;
          spacer.FrontCoupledTo = otherSpacer;
          joined = true;
        }
      }
      // A set car took a yard car: the set's spacer no longer places its cars.
      if (joined && !spacer.isNewFlexibleCar && otherSpacer->isNewFlexibleCar) {
        CarSpacerEnabled = false;
        spacer.CarSpacerEnabled = false;
        SetCarSpacerFlag(false);
      }
    });
  }
}

void ShuntingController::UncoupleFromEngine() {
  CoupleController& couple = *MyCoupleController;
  if (couple.CoupleLocked) return;
  const SplineFollower& engine = MyTrainController->EngineFollower().Checked();
  if (engine.speed() <= 0.0f) return;
  if (BackCoupledToTrain && !engine.movingForward()) {
    BackCoupledToTrain = false;
    couple.IsShuntingBackCoupled = false;
    MyWalker->SetSpeed(0.0f);
  }
  if (FrontCoupledToTrain && engine.movingForward()) {
    FrontCoupledToTrain = false;
    couple.IsShuntingFrontCoupled = false;
    MyWalker->SetSpeed(0.0f);
  }
}

void ShuntingController::KeepUpWithEngine() {
  SplineFollower& car = *MyWalker;
  const float width = MyFlexibleCarSpacer->MyWidth;
  if (BackCoupledToTrain) {
    lark::Guarded("Exception in HandleCarsConnectedToTrain BackCoupledToTrain: ", [&] {
      const SplineFollower& engine = MyTrainController->EngineFollower().Checked();
      car.SetSpeed(engine.speed());
      if (!OnSameSplineName(car, engine) || CarSpacerEnabled) return;
      const std::optional<EngineMeasures> measures = MyTrainController->CurrentMeasures();
      if (!measures) return;
      Log::Info("HandleCarsConnectedToTrain  Keep Up with Train if Coupled Back Coupled");
      Log::Info(
          "HandleCarsConnectedToTrain When train is close to loop 0 position and cars are still before 0 this can mess "
          "calculations up");
      float target = engine.absolutePosition() + measures->FrontCouplingDistance - 0.6f - (10.0f - width);
      if (engine.absolutePosition() >= car.absolutePosition()) {
        // The car has passed the loop's start and the engine has not.
        Log::Info("HandleCarsConnectedToTrain  Keep Up with Train if Coupled Else");
        target -= car.spline()->length();
      }
      MoveToTarget(car, target, Limit);
    });
  } else if (FrontCoupledToTrain) {
    lark::Guarded("Exception in HandleCarsConnectedToTrain FrontCoupledToTrain: ", [&] {
      const SplineFollower& engine = MyTrainController->EngineFollower().Checked();
      car.SetSpeed(engine.speed());
      if (!OnSameSplineName(car, engine) || CarSpacerEnabled) return;
      const float adjust = AdjustDistance(MyTrainController->Engine());
      const float back = AdjustBackCoupleDistance() + FrontCoupleTrainDistance + width;
      if (engine.absolutePosition() > car.absolutePosition()) {
        if (MoveToTarget(car, engine.absolutePosition() - (back - 0.9f + adjust), Limit)) Log::Info("This is it 1");
      } else {
        // The engine has passed the loop's start and the car has not.
        MoveToTarget(car, engine.absolutePosition() + engine.spline()->length() - (back - 0.3f + adjust), Limit);
      }
    });
  }
}

// ------------------------------------------------------------------ registration

void ShuntingController::Describe(lark::ClassBuilder<ShuntingController>& c) {
  c.Field("MyWalker", &ShuntingController::MyWalker);
  c.Field("MyTrainController", &ShuntingController::MyTrainController);
  c.Field("MyCoupleController", &ShuntingController::MyCoupleController);
  c.Field("MyFlexibleCarSpacer", &ShuntingController::MyFlexibleCarSpacer);
  c.Field("MyDoubleEngineController", &ShuntingController::MyDoubleEngineController);
  c.Field("ShuntingCars", &ShuntingController::ShuntingCars);
  c.Field("BackCoupledToTrain", &ShuntingController::BackCoupledToTrain);
  c.Field("FrontCoupledToTrain", &ShuntingController::FrontCoupledToTrain);
  c.Field("FrontCoupleDistance", &ShuntingController::FrontCoupleDistance);
  c.Field("FrontCoupleTrainDistance", &ShuntingController::FrontCoupleTrainDistance);
  c.Field("InitDistanceOffset", &ShuntingController::InitDistanceOffset);
  c.Field("CarSpacerEnabled", &ShuntingController::CarSpacerEnabled);
  c.Field("Frames", &ShuntingController::Frames);
  c.Field("Limit", &ShuntingController::Limit);
  c.Field("OriginalPosition", &ShuntingController::OriginalPosition);
  c.Field("OriginalSpline", &ShuntingController::OriginalSpline);
  c.Op("AdjustBackCoupleDistance", &ShuntingController::AdjustBackCoupleDistance);
  c.Op("GetCurrentShuntingCarDistance", &ShuntingController::GetCurrentShuntingCarDistance);
  c.Op("SetCarSpacerFlag", &ShuntingController::SetCarSpacerFlag);
  c.Op("GatherShuntingCars", &ShuntingController::GatherShuntingCars);
}

}  // namespace larkspur
