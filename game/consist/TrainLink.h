#pragma once
// What a car set reads from the train it runs behind, and the little it tells the train back.
// The train (TrainController, game/train) implements it, so this folder never includes the
// train's. The class-wide state the cars watch lives here with it.
#include <cstdint>
#include <optional>

#include "core/Attributes.h"
#include "core/Notification.h"
#include "spline/SplineFollower.h"

namespace larkspur {

class CarCoupleStatus;
class CartSpacer;

// The current engine's measures that place and couple the cars: world units, the track
// width in metres.
struct EngineMeasures {
  float SizeOffset = 0.0f;
  float TrackWidth = 1.435f;
  float BackCoupleDistance = 10.0f;
  float CartSpacerBackCoupleOffset = 0.0f;
  float CartSpacerDoubleEngineBackCoupleOffset = 0.0f;
  float ShuntingDistanceOffset = 0.0f;  // the yard car's gap behind the engine
  float FrontCouplingDistance = 10.0f;  // the reach of the engine's front coupler
};

class TrainLink : public lark::Component {
 public:
  // Class-wide, kept across scene loads.
  static bool Crashed;                          // the player's train has crashed
  static lark::Notification<> OnChangedEngine;  // raised after every engine change

  virtual bool IsOpposite() const = 0;      // the opposite train, not the player's
  virtual std::int32_t Engine() const = 0;  // the engine's roster index
  virtual float DrivingSpeed() const = 0;   // signed, world units per second
  virtual const lark::Ref<lark::SplineFollower>& EngineFollower() const = 0;
  virtual const lark::Ref<lark::SplineFollower>& TenderFollower() const = 0;
  virtual bool HasActiveTender() = 0;  // a tender runs between the engine and the cars
  // Absent while the engine has no record.
  virtual std::optional<EngineMeasures> CurrentMeasures() const = 0;
  // Going round every set earns the train its point, once.
  virtual void EarnCarCycleScore() = 0;
  // The camera dolly runs along this set (nullptr: none); a train without a dolly ignores it.
  virtual void PaceCameraAlong(CartSpacer* spacer) = 0;
  // The set now behind the train.
  virtual void TakeCars(CartSpacer& spacer, CarCoupleStatus* status) = 0;
};

}  // namespace larkspur
