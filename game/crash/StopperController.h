#pragma once
// A buffer stop at a track end. An engine that comes within its front coupling reach (less
// 5) is braked (JustStop) or crashed backward into the track; a free yard car closer than 5
// crashes the train the same way. The stop can ride on a spline point of its track.
#include <vector>

#include "core/Attributes.h"

namespace larkspur {

class TrainController;
class CrashHandler;

class StopperController : public lark::Component {
  LARK_CLASS(StopperController)
  lark::Ref<TrainController> MyTrainController;           // the player's train (tag "Player")
  lark::Ref<CrashHandler> MyCrashHandler;                 // the train's
  std::vector<lark::Ref<lark::GameObject>> ShuntingCars;  // objects tagged "ShuntingCar"
  lark::Ref<lark::GameObject> MySplinePoint;              // the stop stands where this point is
  bool JustStop = false;                                  // brake the train instead of crashing it

  void GatherShuntingCars();

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace larkspur
