#pragma once
// Registers what game/missions gives scenes and scripts by name: the mission flow of a level
// and the mission screens. Called once per program through RegisterGameFolders().
namespace larkspur {

void RegisterMissions();

}  // namespace larkspur
