// Everything game/stations registers: spawn points, passengers, the ticket, the tips and the
// driver in the cab.
#include "stations/Registration.h"
#include "stations/CabDriverSeat.h"
#include "stations/DriverController.h"
#include "stations/PassengerFindTrain.h"
#include "stations/PassengerSpawn.h"
#include "stations/TicketManager.h"
#include "stations/TipController.h"
#include "stations/WanderingAI.h"

namespace larkspur {

void RegisterStations() {
  LARK_REGISTER(PassengerSpawn);
  LARK_REGISTER(PassengerFindTrain);
  LARK_REGISTER(WanderingAI);
  LARK_REGISTER(PassengerDeSpawn);
  LARK_REGISTER(PassengerScale);
  LARK_REGISTER(TicketManager);
  LARK_REGISTER(TipController);
  LARK_REGISTER(DriverController);
  LARK_REGISTER(CabDriverSeat);
}

}  // namespace larkspur
