#include "stations/DriverController.h"

#include "core/Log.h"
#include "core/Runtime.h"
#include "foundation/SceneContract.h"
#include "foundation/StoredKeys.h"
#include "store/SettingsStore.h"

namespace larkspur {

void DriverController::Start() {
  lark::Guarded("An error occurred in DriverController.Start: ", [&] {
    if (lark::SettingsStore::HasKey(keys::SelectedDriverIndex)) {
      SelectedDriverIndex = lark::SettingsStore::GetInt(keys::SelectedDriverIndex);
      lark::Log::Info("Found SelectedDriverIndex: " + std::to_string(SelectedDriverIndex));
    } else {
      SelectedDriverIndex = 0;
    }
    if (!MyTrainController) {
      if (lark::GameObject* player = lark::FindTagged(tags::Player))
        MyTrainController = player->FindComponent<TrainController>();
    }
  });
}

void DriverController::Update() { ShowDriver(); }

void DriverController::ShowDriver() {
  lark::Guarded("An error occurred in DriverController.ShowDriver: ", [&] {
    if (MyTrainController) {
      EngineInfo* info = MyTrainController->CurrentEngineInfo();
      if (info && info->DriverIndex == 1 && SelectedDriverIndex == kVestDriver &&
          !lark::SettingsStore::HasKey(keys::UnlockedDriverVest))
        SelectedDriverIndex = 0;
    }
    const bool inside = MyTrainController && MyTrainController->InsideCab;
    const std::size_t shown =
        SelectedDriverIndex >= 0 && static_cast<std::size_t>(SelectedDriverIndex) < DriverModels.size()
            ? static_cast<std::size_t>(SelectedDriverIndex)
            : 0;
    // Only the shown model is active; each flag is written only when it changes.
    for (std::size_t i = 0; i < DriverModels.size(); ++i) {
      const bool wanted = !inside && i == shown;
      if (DriverModels[i] && DriverModels[i]->ActiveFlag() != wanted) DriverModels[i]->SetActiveFlag(wanted);
    }
  });
}

void DriverController::Describe(lark::ClassBuilder<DriverController>& c) {
  c.Field("DriverModels", &DriverController::DriverModels);
  c.Field("MyTrainController", &DriverController::MyTrainController);
  c.Field("SelectedDriverIndex", &DriverController::SelectedDriverIndex);
  c.Op("ShowDriver", &DriverController::ShowDriver);
}

}  // namespace larkspur
