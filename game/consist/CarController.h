#pragma once
// The rolling-stock set behind a train: the list of car-set templates, the index of the set
// now spawned, and spawning and removing it.
#include <vector>

#include "core/Attributes.h"

namespace larkspur {

class TrainController;

class CarController : public lark::Component {
  LARK_CLASS(CarController)
  std::vector<lark::TemplateRef> Cars;     // car-set templates by index; an entry may be empty
  std::int32_t CarIndex = 0;               // index of the set spawned last (one less before a change)
  lark::Ref<lark::GameObject> CurrentCars;  // the spawned set; absent when none
  lark::Ref<TrainController> MyTrainController;
  bool isPassengerSet = false;  // the spawned set carries passengers (its cars have door markers)

  // Advances CarIndex by one (wrapping to 0 past the last set) and spawns that set.
  void ChangeCars();
  void DeSpawnCars();
  bool IsPassengerTrain();
  void StopWheelAnimations();
  void StartAnimations(float speed);
};

}  // namespace larkspur
