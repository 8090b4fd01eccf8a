#pragma once
// The shunting logic of one car (a yard car, or a car of a set that takes yard cars), beside
// its FlexibleCarSpacer. Reversing the engine onto a yard car couples it behind the engine
// (FrontCoupledToTrain), driving into one couples it ahead of the engine (BackCoupledToTrain);
// cars whose coupler points touch couple into strings; with the coupler unlocked, moving away
// leaves a car standing. A car coupled to the engine is kept at its place by this logic,
// the others follow one another through their FlexibleCarSpacer. Coupling works on positions
// along the spline and on coupler points.
#include <vector>

#include "core/Attributes.h"
#include "spline/SplineFollower.h"
#include "spline/TrackSpline.h"

namespace larkspur {

class TrainLink;
class CoupleController;
class CartSpacer;
class FlexibleCarSpacer;

class ShuntingController : public lark::Component {
  LARK_CLASS(ShuntingController)
  lark::Ref<lark::SplineFollower> MyWalker;               // this car's follower
  lark::Ref<TrainLink> MyTrainController;                 // the player's train (tag "Player")
  lark::Ref<CoupleController> MyCoupleController;         // the player's coupler
  lark::Ref<FlexibleCarSpacer> MyFlexibleCarSpacer;       // this car's own
  lark::Ref<lark::Component> MyDoubleEngineController;    // DoubleEngineController, tag "DoubleEngine"
  std::vector<lark::Ref<lark::GameObject>> ShuntingCars;  // every object tagged "ShuntingCar"
  bool BackCoupledToTrain = false;                        // stands directly ahead of the engine and is pushed
  bool FrontCoupledToTrain = false;                       // hangs directly behind the engine
  float FrontCoupleDistance = 1.0f;       // greatest gap between two cars' coupler points that couples them
  float FrontCoupleTrainDistance = 0.0f;  // the gap between the engine and this car when pulled
  float InitDistanceOffset = 0.0f;        // this car's own offset, used with NoCarSpacer
  bool CarSpacerEnabled = false;          // the player's current set's car spacer is enabled
  std::int32_t Frames = 0;                // frames counted at the start
  float Limit = 0.01f;                    // smallest position error corrected, world units
  float OriginalPosition = 0.0f;          // a yard car's starting place
  lark::Ref<lark::TrackSpline> OriginalSpline;

  // The engine's allowance for its second engine and tender, world units.
  float AdjustBackCoupleDistance();
  // The engine's fine offset of a pulled car, world units.
  static float AdjustDistance(std::int32_t engine);
  // The tender's share of AdjustBackCoupleDistance for an engine with its tender running.
  static float TenderAllowance(std::int32_t engine);
  // Recomputes FrontCoupleTrainDistance for the current engine and set.
  void GetCurrentShuntingCarDistance();
  void GatherShuntingCars();
  // Tells every set car (not yard car) whether its set's spacer still places it.
  void SetCarSpacerFlag(bool flag);
  void HandleCarsConnectedToTrain();
  // A change of set: a yard car goes back to its starting place, uncoupled.
  void OnChangedCars();

  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool FindReferences(bool logMissing);
  CartSpacer* CurrentSetSpacer() const;
  bool IsYardCar() const;
  void CoupleToEngine();
  void CoupleToOtherCars();
  void UncoupleFromEngine();
  void KeepUpWithEngine();
};

}  // namespace larkspur
