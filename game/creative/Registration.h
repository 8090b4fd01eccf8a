#pragma once
// Registers what game/creative gives scenes and scripts by name: the creative-mode controller,
// the track selector and the share windows. Called once per program through
// RegisterGameFolders(); calling it again changes nothing.
namespace larkspur {

void RegisterCreative();

}  // namespace larkspur
