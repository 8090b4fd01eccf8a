// Forgetting all progress also forgets every roster engine's statistics keys: the achievement
// registry learns the engine names from the roster at start-up.
#include "progress/AchievementStatus.h"
#include "roster/RosterRecords.h"

namespace larkspur::content {
namespace {

const bool registered = [] {
  AchievementStatus::SetEngineNameSource([] { return RosterEngineNames(); });
  return true;
}();

}  // namespace
}  // namespace larkspur::content
