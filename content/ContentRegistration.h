#pragma once
// What the content registers: the scenes (levels, menu screens, previews, the viewer), the
// engine and car-set templates, the sound names and the few components of its own. Each
// content folder lists them in its own Registration.cpp; a program (or test main) calls
// RegisterContentFolders() after the engine's and the game's folders. Calling a folder's
// function again registers the same things again (a scene a test replaced by a stand-in comes
// back); content/props registers nothing.
namespace larkspur::content {
void RegisterCars();
void RegisterCreative();
void RegisterInterface();
void RegisterLevels();
void RegisterMenu();
void RegisterPeople();
void RegisterRoster();
}  // namespace larkspur::content
namespace larkspur::sounds {
void RegisterSounds();
}  // namespace larkspur::sounds
namespace larkspur::viewer {
void RegisterViewer();
}  // namespace larkspur::viewer

namespace larkspur::content {

inline void RegisterContentFolders() {
  RegisterCars();
  RegisterCreative();
  RegisterInterface();
  RegisterLevels();
  RegisterMenu();
  RegisterPeople();
  RegisterRoster();
  sounds::RegisterSounds();
  viewer::RegisterViewer();
}

}  // namespace larkspur::content
