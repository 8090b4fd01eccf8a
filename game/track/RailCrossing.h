#pragma once
// A level crossing: the barrier comes down (with the bell and flashing lights) while the
// player's engine or the rear of its train is within Distance of it, and goes up once both
// are further away. Road vehicles (CarRailCrossingController) wait while a barrier near them
// is down.
#include <vector>

#include "core/Attributes.h"
#include "render/Light.h"
#include "spline/SplineFollower.h"

namespace larkspur {

class RailCrossing : public lark::Component {
  LARK_CLASS(RailCrossing)
  lark::Ref<lark::GameObject> Player;     // the object tagged "Player", taken at the start
  lark::Ref<lark::GameObject> TrainRear;  // the rear of the train; optional
  double Distance = 50.0;                 // metres
  bool State = false;                     // the barrier is down
  lark::Ref<lark::GameObject> Arm;        // carries the barrier's animations
  lark::Ref<lark::Light> RailLight1, RailLight2;
  bool flashing = false;

  void Start() override;
  void Update() override;

 private:
  lark::Routine Flash();
  void PlayArm(const char* clip);
};

class CarRailCrossingController : public lark::Component {
  LARK_CLASS(CarRailCrossingController)
  std::vector<lark::Ref<RailCrossing>> allCrossings;
  lark::Ref<lark::SplineFollower> myWalker;  // the follower on this object when empty
  float initialSpeed = 0.0f;                 // world units per second

  void Start() override;
  void Update() override;
};

}  // namespace larkspur
