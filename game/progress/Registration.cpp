// Everything game/progress registers: the achievement registry, the achievements screen and
// the achievement pop-up.
#include "progress/Registration.h"
#include "progress/AchievementController.h"
#include "progress/AchievementMessage.h"
#include "progress/AchievementStatus.h"

namespace larkspur {

void RegisterProgress() {
  LARK_REGISTER(AchievementStatus);
  LARK_REGISTER(AchievementController);
  LARK_REGISTER(AchievementMessage);
}

}  // namespace larkspur
