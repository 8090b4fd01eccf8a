#pragma once
// Overhead wires along electrified lines. ElectricalWireController is the parent of a stretch
// of masts and wires: shown for engines with a pantograph (near the train only, unless the
// whole line is electric), hidden for the others. ElectricalWirePositioner keeps a wire object
// at the engine's contact-wire height.
#include "core/Attributes.h"
#include "train/TrainController.h"

namespace larkspur {

class ElectricalWireController : public lark::Component {
  LARK_CLASS(ElectricalWireController)
  lark::Ref<TrainController> Train;
  double CullDistance = 200.0;  // metres
  bool IsElectricLines = false;

  void Start() override;
  void Update() override;
};

class ElectricalWirePositioner : public lark::Component {
  LARK_CLASS(ElectricalWirePositioner)
  lark::Ref<TrainController> Train;
  float splineY = 0.0f;             // world Y of the engine's spline object
  float CurrentLevelOffset = 0.0f;  // metres

  void Start() override;
  void Update() override;
};

}  // namespace larkspur
