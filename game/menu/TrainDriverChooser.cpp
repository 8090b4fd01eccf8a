#include "menu/TrainDriverChooser.h"

#include <stdexcept>

#include "core/Log.h"
#include "foundation/StoredKeys.h"
#include "menu/TrainChooser.h"
#include "store/SettingsStore.h"

namespace larkspur {

namespace {

const char* KindName(std::int32_t kind) {
  switch (kind) {
    case 1: return "Freight Train";
    case 2: return "Commuter Train";
    default: return "Steam Train";
  }
}

int AvailableDrivers(const std::vector<lark::Ref<TrainDriverInfo>>& list) {
  if (list.empty()) throw std::runtime_error("the list holds no driver");
  int n = 0;
  for (const auto& d : list) n += d && d->isDriverUnlocked;
  return n;
}

}  // namespace

std::int32_t TrainDriverChooser::CurrentKind() const {
  if (!TrainInformation) throw lark::MissingReferenceError("TrainInformation is not set");
  const EngineInfo* info = TrainInformation->CurrentTrainInformation.Get();
  if (!info) throw lark::MissingReferenceError("the shown engine has no record");
  return info->DriverIndex;
}

std::vector<lark::Ref<TrainDriverInfo>>& TrainDriverChooser::DriversOfKind(std::int32_t kind) {
  if (kind == 1) return FreightTrainDrivers;
  if (kind == 2) return CommuteTrainDrivers;
  return SteamTrainDrivers;
}

void TrainDriverChooser::Awake() {
  TrainChooser::OnChangedEngine.Add(*this, [this] { OnChangedEngine(); });
}

void TrainDriverChooser::OnDestroy() { TrainChooser::OnChangedEngine.RemoveAll(*this); }

void TrainDriverChooser::OnChangedEngine() {
  SelectedDriverIndex = 0;
  NextDriver();
}

void TrainDriverChooser::SetDriverToZero() {
  SelectedDriverIndex = 0;
  lark::SettingsStore::SetInt(keys::SelectedDriverIndex, SelectedDriverIndex);
}

void TrainDriverChooser::NextDriver() { Step(1); }
void TrainDriverChooser::PrevDriver() { Step(-1); }

void TrainDriverChooser::Step(int direction) {
  const char* way = direction > 0 ? "next" : "previous";
  lark::Guarded("Exception in TrainDriverChooser while deactivating drivers: ", [&] {
    for (auto* list : {&SteamTrainDrivers, &FreightTrainDrivers, &CommuteTrainDrivers}) {
      for (const auto& d : *list) {
        if (d && d->Driver) d->Driver->SetActiveFlag(false);
      }
    }
  });
  std::int32_t kind = 0;
  if (!lark::Guarded(std::string("Exception in TrainDriverChooser while selecting ") + way + " driver: ",
                     [&] { kind = CurrentKind(); }))
    return;
  if (kind < 0 || kind > 2) return;
  lark::Guarded(
      std::string("Exception in TrainDriverChooser while selecting ") + way + " " + KindName(kind) + " driver: ", [&] {
        auto& list = DriversOfKind(kind);
        if (AvailableDrivers(list) == 0) throw std::runtime_error("no driver of the list is available");
        const auto n = static_cast<std::int32_t>(list.size());
        auto available = [&](std::int32_t i) {
          const auto& d = list[static_cast<std::size_t>(i)];
          return d && d->isDriverUnlocked;
        };
        do {
          SelectedDriverIndex += direction;
          if (SelectedDriverIndex >= n) SelectedDriverIndex = 0;
          if (SelectedDriverIndex < 0) SelectedDriverIndex = n - 1;
        } while (!available(SelectedDriverIndex));
        TrainDriverInfo& shown = *list[static_cast<std::size_t>(SelectedDriverIndex)];
        if (shown.Driver) shown.Driver->SetActiveFlag(true);
        TrainDriverAnimator = shown.DriverAnimator;
        lark::SettingsStore::SetInt(keys::SelectedDriverIndex, SelectedDriverIndex);
        lark::Log::Info("Start SelectedDriverIndex: " + std::to_string(SelectedDriverIndex));
      });
}

void TrainDriverChooser::Dance() {
  lark::Guarded("Exception in TrainDriverChooser Dance: ", [&] {
    lark::Animator& a = *TrainDriverAnimator;
    if (a.GetBool("Bboy")) {
      a.SetBool("Bboy", false);
      a.SetBool("Dance", false);
    } else if (!a.GetBool("Dance")) {
      a.SetBool("Dance", true);
    } else {
      a.SetBool("Dance", false);
      a.SetBool("Bboy", true);
    }
  });
}

void TrainDriverChooser::Update() {
  if (NextDriverButton) NextDriverButton->gameObject().SetActiveFlag(false);
  if (PrevDriverButton) PrevDriverButton->gameObject().SetActiveFlag(false);
  std::int32_t kind = 0;
  if (!lark::Guarded("Exception in TrainDriverChooser while checking unlocked drivers: ",
                     [&] { kind = CurrentKind(); }))
    return;
  lark::Guarded(std::string("Exception in TrainDriverChooser while checking unlocked ") + KindName(kind) + " drivers: ",
                [&] {
                  if (AvailableDrivers(DriversOfKind(kind)) > 1) {
                    if (NextDriverButton) NextDriverButton->gameObject().SetActiveFlag(true);
                    if (PrevDriverButton) PrevDriverButton->gameObject().SetActiveFlag(true);
                  }
                });
}

void TrainDriverChooser::Describe(lark::ClassBuilder<TrainDriverChooser>& c) {
  c.Field("FreightTrainDrivers", &TrainDriverChooser::FreightTrainDrivers);
  c.Field("SteamTrainDrivers", &TrainDriverChooser::SteamTrainDrivers);
  c.Field("CommuteTrainDrivers", &TrainDriverChooser::CommuteTrainDrivers);
  c.Field("NextDriverButton", &TrainDriverChooser::NextDriverButton);
  c.Field("PrevDriverButton", &TrainDriverChooser::PrevDriverButton);
  c.Field("SelectedDriverIndex", &TrainDriverChooser::SelectedDriverIndex);
  c.Field("TrainInformation", &TrainDriverChooser::TrainInformation);
  c.Field("TrainDriverAnimator", &TrainDriverChooser::TrainDriverAnimator);
  c.Field("MyTrainChooser", &TrainDriverChooser::MyTrainChooser);
  c.Op("NextDriver", &TrainDriverChooser::NextDriver);
  c.Op("PrevDriver", &TrainDriverChooser::PrevDriver);
  c.Op("SetDriverToZero", &TrainDriverChooser::SetDriverToZero);
  c.Op("Dance", &TrainDriverChooser::Dance);
}

}  // namespace larkspur
