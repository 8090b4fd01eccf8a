#include "consist/ShuntingSetController.h"

#include <chrono>
#include <random>

#include "consist/ShuntingController.h"
#include "core/Log.h"
#include "core/Runtime.h"

namespace larkspur {

void ShuntingSetController::Awake() {
  if (ShuntingSets.empty()) return;
  std::mt19937 random(static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  randomIndex =
      std::uniform_int_distribution<std::int32_t>(0, static_cast<std::int32_t>(ShuntingSets.size()) - 1)(random);
  ChangeShutingSet(randomIndex);
}

void ShuntingSetController::ChangeShutingSet(std::int32_t index) {
  lark::Guarded("Exception in ChangeShutingSet: ", [&] {
    for (auto& set : ShuntingSets) {
      if (set) set->SetActiveFlag(false);
    }
    if (index >= 0 && index < static_cast<std::int32_t>(ShuntingSets.size()) && ShuntingSets[index])
      ShuntingSets[index]->SetActiveFlag(true);
  });
  // Whoever keeps a list of the yard cars takes the new arrangement's: buffer stops and the
  // crash handler would otherwise miss them.
  lark::Guarded("Exception in ChangeShutingSet while gathering cars: ", [&] {
    lark::Runtime::Get().ForEachObject(lark::Inactive::Skip, [](lark::GameObject& g) {
      if (auto* shunting = g.FindComponent<ShuntingController>()) shunting->GatherShuntingCars();
      for (const char* keeper : {"StopperController", "CrashHandler"}) {
        if (lark::Component* c = g.FindComponentNamed(keeper)) lark::CallOperation(*c, "GatherShuntingCars");
      }
    });
  });
}

void ShuntingSetController::Describe(lark::ClassBuilder<ShuntingSetController>& c) {
  c.Field("ShuntingSets", &ShuntingSetController::ShuntingSets);
  c.Field("randomIndex", &ShuntingSetController::randomIndex);
  c.Op("ChangeShutingSet", &ShuntingSetController::ChangeShutingSet);
}

}  // namespace larkspur
