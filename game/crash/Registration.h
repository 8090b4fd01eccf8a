#pragma once
// Registers what game/crash gives scenes and scripts by name: the crash handler and buffer stops.
// Called once per program through RegisterGameFolders(); calling it again changes nothing.
namespace larkspur {

void RegisterCrash();

}  // namespace larkspur
