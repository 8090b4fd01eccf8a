#pragma once
// Sparks at the wheels: shown while the brake is on and the train still runs at a whole
// speed unit or more (truncated toward zero, so braking at 0.5 shows none), hidden otherwise.
// On the train's object; the interface is found when the level starts if not set.
#include <vector>

#include "core/Attributes.h"
#include "core/GameObject.h"
#include "train/DrivingControls.h"

namespace larkspur {

class TrainController;

class SparksController : public lark::Component {
  LARK_CLASS(SparksController)
 public:
  lark::Ref<DrivingControls> MyGUIController;       // GUIController
  std::vector<lark::Ref<lark::GameObject>> Sparks;  // the spark emitters
  // Where along the engine they sit: the emitters ahead of the train's middle go to this share
  // of the engine body's length ahead of its origin, those behind to the same share behind
  // (the bogies of a bogie engine), placed again whenever the engine changes.
  float BogieShare = 0.72f;

  // Sparks show for the brake state and a signed train speed (speed units).
  static bool SparksShown(bool breaksOn, float speed);

  void Start() override;
  void Update() override;

 private:
  void ShowSparks(bool shown);
  void PlaceAtBogies();
  const lark::GameObject* placedFor_ = nullptr;
  lark::Ref<TrainController> train_;  // the train among the parents, else the player's
};

}  // namespace larkspur
