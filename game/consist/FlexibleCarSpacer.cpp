#include "consist/FlexibleCarSpacer.h"

#include <cmath>

#include "consist/CarCoupleStatus.h"
#include "consist/CartSpacer.h"
#include "consist/CoupleController.h"
#include "consist/TrainLink.h"
#include "core/Log.h"
#include "core/Runtime.h"
#include "foundation/SceneContract.h"

namespace larkspur {

using lark::SplineFollower;

namespace {

// Within this distance of the loop's start the engine and a car may stand on either side of it.
constexpr float kLoopSeam = 400.0f;
// A yard car let go by a hidden set moves this far back, if it can.
constexpr float kHiddenSetMoveBack = 200.0f;

bool OnSameTrack(const SplineFollower& a, const SplineFollower& b) {
  const lark::TrackSpline* sa = a.spline();
  const lark::TrackSpline* sb = b.spline();
  if (!sa || !sb) return false;
  return sa == sb || sa->gameObject().name == sb->gameObject().name;
}

// Teleports by the whole error when it reaches the limit: forward when the car is behind
// its place (error zero or negative), backward otherwise.
void CorrectBy(SplineFollower& car, float error, float limit) {
  if (std::abs(error) < limit) return;
  car.Teleport(std::abs(error), error <= 0 ? lark::SplineDirection::Forward : lark::SplineDirection::Backward);
}

// Runs a step and logs a failure at the error level, however its text begins.
void GuardedError(std::string_view prefix, const std::function<void()>& step) {
  try {
    step();
  } catch (...) {
    lark::Log::Error(std::string(prefix) + lark::ExceptionMessage(std::current_exception()));
  }
}

}  // namespace

SplineFollower* FlexibleCarSpacer::Walker() const {
  if (MyWalker) return MyWalker.Get();
  return gameObject().FindComponent<SplineFollower>();
}

SplineFollower& FlexibleCarSpacer::CheckedWalker() const {
  if (SplineFollower* w = Walker()) return *w;
  throw lark::MissingReferenceError(gameObject().name + " has no follower");
}

SplineFollower* FlexibleCarSpacer::EngineWalker() const {
  if (!MyTrainController) return nullptr;
  return MyTrainController->EngineFollower().Get();
}

void FlexibleCarSpacer::Awake() {
  if (!MyWalker) MyWalker = gameObject().FindComponent<SplineFollower>();
}

void FlexibleCarSpacer::FindReferences() {
  if (MyTrainController && MyCoupleController) return;
  lark::GameObject* player = lark::FindTagged(tags::Player);
  if (!player) return;
  if (!MyTrainController) MyTrainController = player->FindComponent<TrainLink>();
  if (!MyCoupleController) MyCoupleController = player->FindComponent<CoupleController>();
}

void FlexibleCarSpacer::Start() {
  lark::Guarded("Exception in FlexibleCarSpacer Start: ", [&] {
    FindReferences();
    if (NoCarSpacer || !MyTrainController) return;
    // The car's slot is the spacing of the set now behind the train.
    if (auto* spacer = lark::ResolveComponent<CartSpacer>(lark::ReadField(*MyTrainController, "CurrentCartSpacer")))
      MyWidth = spacer->Distance;
  });
}

void FlexibleCarSpacer::FixedUpdate() {
  FindReferences();
  SplineFollower* walker = Walker();
  SplineFollower* engine = EngineWalker();
  if (!walker || !engine || !MyCoupleController) return;
  // A car at the engine is the shunting logic's; trainInFront keeps its last value.
  if (ShuntingCar) return;
  walker->Direction = engine->Direction;
  ReleaseFromHiddenSet();
  FindTrain();
  if (!IsConnected()) return;
  ChooseCoupling();
  FollowCoupledCar();
}

bool FlexibleCarSpacer::ReleaseIfHidden(lark::Ref<FlexibleCarSpacer>& other, bool& coupled) {
  if (!other || other->isNewFlexibleCar) return false;
  const lark::Transform* parent = other->gameObject().transform.parent();
  if (!parent || parent->gameObject().IsActiveInTree()) return false;
  other = nullptr;
  coupled = false;
  SplineFollower& walker = *Walker();
  walker.SetSpeed(0.0f);
  CarSpacerEnabled = false;
  if (walker.absolutePosition() > kHiddenSetMoveBack)
    walker.Teleport(kHiddenSetMoveBack, lark::SplineDirection::Backward);
  return true;
}

void FlexibleCarSpacer::ReleaseFromHiddenSet() {
  if (!isNewFlexibleCar) return;
  GuardedError("An error occurred while releasing a car from a hidden set: ", [&] {
    ReleaseIfHidden(FrontCoupledTo, FrontCoupled);
    ReleaseIfHidden(BackCoupledTo, BackCoupled);
  });
}

void FlexibleCarSpacer::FindTrain() {
  GuardedError("An error occurred while calculating distances: ", [&] {
    const SplineFollower& walker = *Walker();
    const SplineFollower& engine = *EngineWalker();
    MyDistance = walker.absolutePosition();
    MyTrainDistance = engine.absolutePosition();
    // On another track the engine's side is the one last seen.
    if (!OnSameTrack(walker, engine)) return;
    trainInFront = false;
    const bool mainLoop = walker.spline()->gameObject().name == names::MainSpline;
    const float carLength = walker.spline()->length();
    const float engineLength = engine.spline()->length();
    if (mainLoop && MyTrainDistance < kLoopSeam && MyDistance > carLength - kLoopSeam) {
      trainInFront = true;  // the engine has just passed the loop's start
    } else if (mainLoop && MyTrainDistance > engineLength - kLoopSeam && MyDistance < kLoopSeam) {
      trainInFront = false;  // the car has just passed it
    } else {
      trainInFront = MyTrainDistance > MyDistance;
    }
  });
}

bool FlexibleCarSpacer::IsConnected() {
  bool connected = false;
  GuardedError("An error occurred while updating car coupling status: ", [&] {
    SplineFollower& walker = *Walker();
    const SplineFollower& engine = *EngineWalker();
    const CoupleController& couple = *MyCoupleController;
    if (isNewFlexibleCar) {
      const bool front = couple.IsShuntingFrontCoupled;
      const bool back = couple.IsShuntingBackCoupled;
      connected = front || back;
      if (connected && OnSameTrack(walker, engine) && !CarSpacerEnabled) {
        const float position = walker.absolutePosition();
        const float length = walker.spline()->length();
        if (position > kLoopSeam && position < length - kLoopSeam) {
          const float enginePosition = engine.absolutePosition();
          // A string pushed ahead does not pull the cars behind, nor the other way round.
          if (back && !front && position < enginePosition) connected = false;
          if (front && !back && position > enginePosition) connected = false;
        }
      }
    } else {
      auto* status = lark::ResolveComponent<CarCoupleStatus>(
          lark::ReadField(MyTrainController.Checked(), "CurrentCarCoupleStatus"));
      connected = status && status->ConnectedToTrain;
    }
    if (!connected) walker.SetSpeed(0.0f);
  });
  return connected;
}

void FlexibleCarSpacer::ChooseCoupling() {
  if (trainInFront && FrontCoupledTo) {
    FrontCoupled = true;
    BackCoupled = false;
  } else if (!trainInFront && BackCoupledTo) {
    FrontCoupled = false;
    BackCoupled = true;
  }
}

void FlexibleCarSpacer::FollowCoupledCar() {
  GuardedError("An error occurred while updating car positions: ", [&] {
    SplineFollower& walker = *Walker();
    if (BackCoupled && BackCoupledTo) {
      SplineFollower& rear = BackCoupledTo->CheckedWalker();
      walker.SetSpeed(rear.speed());
      if (!OnSameTrack(walker, rear)) {
        walker.Direction = rear.Direction;
        return;
      }
      if (!isNewFlexibleCar && CarSpacerEnabled) return;
      // Pushed ahead: this car's place is MyWidth ahead of the car behind it.
      const float place = rear.absolutePosition() + MyWidth;
      if (place > rear.spline()->length()) return;
      CorrectBy(walker, walker.absolutePosition() - place, Limit);
    } else if (FrontCoupled && FrontCoupledTo) {
      SplineFollower& front = FrontCoupledTo->CheckedWalker();
      walker.SetSpeed(front.speed());
      if (!OnSameTrack(walker, front)) return;
      if (!isNewFlexibleCar && CarSpacerEnabled) return;
      // Pulled: this car's place is one front-car width behind the car ahead.
      if (front.absolutePosition() < FrontCoupledTo->MyWidth) return;
      const float place = front.absolutePosition() - FrontCoupledTo->MyWidth;
      CorrectBy(walker, walker.absolutePosition() - place, Limit);
    }
  });
}

void FlexibleCarSpacer::Describe(lark::ClassBuilder<FlexibleCarSpacer>& c) {
  c.Field("MyWalker", &FlexibleCarSpacer::MyWalker);
  c.Field("MyTrainController", &FlexibleCarSpacer::MyTrainController);
  c.Field("FrontCoupledTo", &FlexibleCarSpacer::FrontCoupledTo);
  c.Field("BackCoupledTo", &FlexibleCarSpacer::BackCoupledTo);
  c.Field("MyCoupleController", &FlexibleCarSpacer::MyCoupleController);
  c.Field("RearCoupler", &FlexibleCarSpacer::RearCoupler);
  c.Field("FrontCoupler", &FlexibleCarSpacer::FrontCoupler);
  c.Field("MyWidth", &FlexibleCarSpacer::MyWidth);
  c.Field("FrontCoupled", &FlexibleCarSpacer::FrontCoupled);
  c.Field("BackCoupled", &FlexibleCarSpacer::BackCoupled);
  c.Field("CarSpacerEnabled", &FlexibleCarSpacer::CarSpacerEnabled);
  c.Field("isNewFlexibleCar", &FlexibleCarSpacer::isNewFlexibleCar);
  c.Field("trainInFront", &FlexibleCarSpacer::trainInFront);
  c.Field("MyDistance", &FlexibleCarSpacer::MyDistance);
  c.Field("MyTrainDistance", &FlexibleCarSpacer::MyTrainDistance);
  c.Field("ShuntingCar", &FlexibleCarSpacer::ShuntingCar);
  c.Field("Limit", &FlexibleCarSpacer::Limit);
  c.Field("NoCarSpacer", &FlexibleCarSpacer::NoCarSpacer);
}

}  // namespace larkspur
