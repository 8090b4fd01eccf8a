#pragma once
// One driver figure of the driver chooser: its kind, the stored key that makes it available
// (none: always available) and its figure with the dancing machine.
#include <string>

#include "anim/Animator.h"
#include "core/Attributes.h"
#include "core/GameObject.h"

namespace larkspur {

enum class DriverTypeEnum { Freight = 0, Commuter = 1, Steam = 2 };

class TrainDriverInfo : public lark::Component {
  LARK_CLASS(TrainDriverInfo)
 public:
  DriverTypeEnum DriverType = DriverTypeEnum::Freight;  // a label; the chooser goes by its lists
  bool isDriverUnlocked = false;                        // decided when the component is created
  std::string UnlockPlayerPrefKey;                      // empty: always available
  lark::Ref<lark::GameObject> Driver;
  lark::Ref<lark::Animator> DriverAnimator;  // bools "Dance" and "Bboy"

  void Awake() override;
};

}  // namespace larkspur
