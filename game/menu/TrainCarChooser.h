#pragma once
// Keeps the train standing in the train chooser's backdrop still: when it is created it hides
// that train's own interface objects and camera, and it holds the train's speed at 0 from
// then on, every frame.
#include <vector>

#include "core/Attributes.h"
#include "train/TrainController.h"

namespace larkspur {

class TrainCarChooser : public lark::Component {
  LARK_CLASS(TrainCarChooser)

 public:
  std::vector<lark::Ref<lark::GameObject>> BackdropTrainGUI;  // the backdrop train's driving-interface objects
  lark::Ref<lark::GameObject> BackdropTrainCamera;            // that train's own camera
  lark::Ref<TrainController> MyTrainController;               // the backdrop train
  lark::Ref<lark::GameObject> MainCamera;                     // the screen's camera (left alone)

  void Awake() override;
  void Update() override;

 private:
  void HoldStill();
};

}  // namespace larkspur
