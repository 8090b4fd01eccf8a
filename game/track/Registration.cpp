// Everything game/track registers: switching, the freight crane and the line-side objects.
#include "track/Registration.h"

#include "track/ConnectionController.h"
#include "track/ConnectionGovernor.h"
#include "track/ConnectionHandler.h"
#include "track/DisconnectOnConnection.h"
#include "track/LampGlow.h"
#include "track/OppositeTrainController.h"
#include "track/OverheadWires.h"
#include "track/RailCrossing.h"
#include "track/RailwayCrane.h"
#include "track/Signals.h"
#include "track/TrackManager.h"

namespace larkspur {

void RegisterTrack() {
  LARK_REGISTER(ConnectionController);
  LARK_REGISTER(ConnectionHandler);
  LARK_REGISTER(ConnectionGovernor);
  LARK_REGISTER(DisconnectOnConnection);
  LARK_REGISTER(RailwayCrane);
  LARK_REGISTER(SignalSwitcher);
  LARK_REGISTER(SignalSwitcherNew);
  LARK_REGISTER(SignalSwitcherS12);
  LARK_REGISTER(RailCrossing);
  LARK_REGISTER(CarRailCrossingController);
  LARK_REGISTER(OppositeTrainController);
  LARK_REGISTER(ElectricalWireController);
  LARK_REGISTER(ElectricalWirePositioner);
  LARK_REGISTER(TrackManager);
  LARK_REGISTER(LampGlow);
}

}  // namespace larkspur
