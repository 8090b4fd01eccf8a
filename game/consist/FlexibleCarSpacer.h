#pragma once
// A car that can couple to other cars (yard cars, and the cars of sets that take yard cars).
// In every physics step such a car follows the car it is coupled to at a fixed distance
// along the spline: a pushed string keeps each car MyWidth ahead of the car behind it, a
// pulled one keeps each car one front-car width behind the car ahead. A car coupled directly
// to the engine (ShuntingCar) is left to the shunting logic. The couplings themselves are
// made by the shunting logic (ShuntingController).
#include "core/Attributes.h"
#include "spline/SplineFollower.h"

namespace larkspur {

class TrainLink;
class CoupleController;
class CarCoupleStatus;

class FlexibleCarSpacer : public lark::Component {
  LARK_CLASS(FlexibleCarSpacer)
  lark::Ref<lark::SplineFollower> MyWalker;        // the car's follower; the one on the car when empty
  lark::Ref<TrainLink> MyTrainController;          // the player's train (tag "Player")
  lark::Ref<FlexibleCarSpacer> FrontCoupledTo;     // the car coupled at this car's front
  lark::Ref<FlexibleCarSpacer> BackCoupledTo;      // the car coupled at its rear
  lark::Ref<CoupleController> MyCoupleController;  // the player's coupler (tag "Player")
  lark::Ref<lark::GameObject> RearCoupler;         // a point at the car's rear coupler
  lark::Ref<lark::GameObject> FrontCoupler;        // and at its front coupler
  float MyWidth = 10.0f;                           // this car's slot along the spline, world units
  bool FrontCoupled = false;                       // this car follows the car at its front
  bool BackCoupled = false;                        // this car follows the car at its rear
  bool CarSpacerEnabled = false;                   // the set's car spacer still positions this car
  bool isNewFlexibleCar = false;                   // a yard car, not a car of the player's set
  bool trainInFront = false;                       // the engine is ahead of this car along the spline
  float MyDistance = 0.0f;                         // this car's position, as last seen
  float MyTrainDistance = 0.0f;                    // the engine's position, as last seen
  bool ShuntingCar = false;                        // coupled directly to the engine: moved by the shunting logic
  float Limit = 0.5f;                              // smallest position error that is corrected, world units
  bool NoCarSpacer = false;                        // MyWidth is the car's own, not the set's spacing

  // MyWalker, else the follower on the car's own object (nullptr when it has none).
  lark::SplineFollower* Walker() const;
  // The same; throws MissingReferenceError when the car has no follower.
  lark::SplineFollower& CheckedWalker() const;
  // The engine's follower, or nullptr without a train.
  lark::SplineFollower* EngineWalker() const;

  // The following stages, in the order the physics step runs them.
  void ReleaseFromHiddenSet();
  void FindTrain();
  // False when the car stands this step.
  bool IsConnected();
  void ChooseCoupling();
  void FollowCoupledCar();

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  void FindReferences();
  // The set car at one coupling is in a hidden set: let it go.
  bool ReleaseIfHidden(lark::Ref<FlexibleCarSpacer>& other, bool& coupled);
};

}  // namespace larkspur
