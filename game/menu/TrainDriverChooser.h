#pragma once
// The driver beside the engine in the train chooser: three ordered lists of drivers, one per
// kind (steam, freight, commuter), the engine's record naming the kind. Next and previous
// step through the available drivers of the kind (a locked driver is skipped), the dance
// button cycles the shown driver through its dances, and the shown driver's position is
// stored under "SelectedDriverIndex" for the level's cab.
#include <cstdint>
#include <vector>

#include "anim/Animator.h"
#include "core/Attributes.h"
#include "menu/TrainDriverInfo.h"
#include "train/TrainInfo.h"
#include "ui/Button.h"

namespace larkspur {

class TrainDriverChooser : public lark::Component {
  LARK_CLASS(TrainDriverChooser)
 public:
  std::vector<lark::Ref<TrainDriverInfo>> FreightTrainDrivers, SteamTrainDrivers, CommuteTrainDrivers;
  lark::Ref<lark::ui::Button> NextDriverButton, PrevDriverButton;
  std::int32_t SelectedDriverIndex = 0;
  lark::Ref<TrainInfo> TrainInformation;  // its engine record's DriverIndex gives the kind
  lark::Ref<lark::Animator> TrainDriverAnimator;
  lark::Ref<lark::Component> MyTrainChooser;  // TrainChooser

  void NextDriver();
  void PrevDriver();
  void SetDriverToZero();
  void Dance();
  // The driver kind of the engine shown: 0 steam, 1 freight, 2 commuter.
  std::int32_t CurrentKind() const;
  // The list of a kind (steam for any other number).
  std::vector<lark::Ref<TrainDriverInfo>>& DriversOfKind(std::int32_t kind);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Step(int direction);
  void OnChangedEngine();
};

}  // namespace larkspur
