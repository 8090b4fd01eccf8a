#pragma once
// Keeps the cab's driver figures at the driver's side window of the player's current engine
// (below its marked eye, the engine model's child "CabCamera", leaning out of the window beside
// the cab, looking ahead) and, in each of the
// driver models, shows the figure of the engine's kind of driver: the model's child 0 for
// steam, 1 for freight and 2 for commuter engines. DriverController picks the model.
#include <vector>

#include "core/Attributes.h"
#include "core/GameObject.h"
#include "train/TrainController.h"

namespace larkspur {

class CabDriverSeat : public lark::Component {
  LARK_CLASS(CabDriverSeat)
 public:
  lark::Ref<TrainController> MyTrainController;
  float EyeHeight = 1.58f;  // world units from the driver's feet to the eye
  float LeanIn = 0.12f;     // how far inside the body's side the driver's middle stands

 private:
  lark::Ref<lark::GameObject> seatEngine_;  // the engine the side wall was measured on
  float sideWall_ = 1.2f;                   // the body's half width on the driver's side
  glm::vec3 estimatedEye_{0.0f};            // the eye of an engine without a marked one, its frame

 public:
  void Start() override;
  void Update() override;
};

}  // namespace larkspur
