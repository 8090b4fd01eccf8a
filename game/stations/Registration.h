#pragma once
// Registers what game/stations gives scenes and scripts by name: the platform spawn points,
// the passengers, the ticket and tips of the loading picture and the driver in the cab.
// Called once per program through RegisterGameFolders(); calling it again changes nothing.
namespace larkspur {

void RegisterStations();

}  // namespace larkspur
