// Everything game/online registers.
#include "online/Registration.h"

#include "online/DeviceScoresPanel.h"
#include "online/LeaderboardController.h"
#include "online/LeaderboardReporter.h"
#include "online/ShowScore.h"

namespace larkspur {

// A component added to this folder needs its own line here before scenes and scripts can find it
// by name.
void RegisterOnline() {
  LARK_REGISTER(LeaderboardReporter);
  LARK_REGISTER(LeaderboardController);
  LARK_REGISTER(ShowScore);
  LARK_REGISTER(DeviceScoresPanel);
}

}  // namespace larkspur
