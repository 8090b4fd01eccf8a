#include "menu/TrainDriverInfo.h"

#include "core/Log.h"
#include "store/SettingsStore.h"

namespace larkspur {

void TrainDriverInfo::Awake() {
  if (UnlockPlayerPrefKey.empty()) {
    isDriverUnlocked = true;
    return;
  }
  isDriverUnlocked = lark::SettingsStore::HasKey(UnlockPlayerPrefKey);
  if (isDriverUnlocked) lark::Log::Info(gameObject().name + " " + UnlockPlayerPrefKey + " Unlocked");
}

void TrainDriverInfo::Describe(lark::ClassBuilder<TrainDriverInfo>& c) {
  c.Field("DriverType", &TrainDriverInfo::DriverType);
  c.Field("isDriverUnlocked", &TrainDriverInfo::isDriverUnlocked);
  c.Field("UnlockPlayerPrefKey", &TrainDriverInfo::UnlockPlayerPrefKey);
  c.Field("Driver", &TrainDriverInfo::Driver);
  c.Field("DriverAnimator", &TrainDriverInfo::DriverAnimator);
}

}  // namespace larkspur
