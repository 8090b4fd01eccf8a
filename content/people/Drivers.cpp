#include "people/Drivers.h"

#include "foundation/StoredKeys.h"
#include "people/Passengers.h"
#include "people/PeopleKit.h"
#include "props/SceneKit.h"
#include "stations/CabDriverSeat.h"
#include "stations/DriverController.h"

namespace larkspur::content::people {

namespace {
constexpr int kFigures[kDriverKinds][kDriversPerKind] = {{0, 4, 5}, {1, 5, 2}, {3, 4, 1}};
constexpr const char* kKindNames[kDriverKinds] = {"Steam", "Freight", "Commuter"};
}  // namespace

int DriverFigure(int kind, int position) {
  if (kind < 0 || kind >= kDriverKinds || position < 0 || position >= kDriversPerKind) return 0;
  return kFigures[kind][position];
}

std::string DriverUnlockKey(int kind, int position) {
  return kind == 1 && position == 2 ? std::string(keys::UnlockedDriverVest) : std::string();
}

std::string DriverName(int kind, int position) {
  return std::string(kKindNames[kind < 0 || kind >= kDriverKinds ? 0 : kind]) + " Driver " +
         std::to_string(position + 1);
}

lark::GameObject& AddCabDrivers(lark::GameObject& parent, TrainController& train) {
  auto& cab = Make("Cab Drivers", &parent);
  cab.AddComponent<CabDriverSeat>().MyTrainController = &train;
  auto& drivers = cab.AddComponent<DriverController>();
  drivers.MyTrainController = &train;
  const Detail detail = StoredDetail();
  for (int position = 0; position < kDriversPerKind; ++position) {
    auto& model = Make("Driver " + std::to_string(position + 1), &cab);
    for (int kind = 0; kind < kDriverKinds; ++kind) {
      auto& figure = Make(DriverName(kind, position), &model);
      BuildFigure(figure, DriverStyle(DriverFigure(kind, position)), detail);
      AddDriverMachine(figure);
    }
    drivers.DriverModels.emplace_back(&model);
  }
  return cab;
}

}  // namespace larkspur::content::people
