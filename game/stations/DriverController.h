#pragma once
// The driver in the cab: the figure chosen in the train chooser, shown while the player looks
// at the train from outside and hidden while the view is inside the cab.
#include <cstdint>
#include <vector>

#include "core/Attributes.h"
#include "core/GameObject.h"
#include "train/TrainController.h"

namespace larkspur {

class DriverController : public lark::Component {
  LARK_CLASS(DriverController)
 public:
  std::vector<lark::Ref<lark::GameObject>> DriverModels;
  lark::Ref<TrainController> MyTrainController;
  std::int32_t SelectedDriverIndex = 0;

  // The freight list's driver unlocked by achievements.
  static constexpr std::int32_t kVestDriver = 2;

  void ShowDriver();

  void Start() override;
  void Update() override;
};

}  // namespace larkspur
