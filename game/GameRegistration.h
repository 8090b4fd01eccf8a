#pragma once
// What the game registers: its component classes and class-wide registries, which scene
// files, interface bindings and scripts name, and the hooks it gives the engine. Each game
// folder lists them in its own Registration.cpp (declared in its Registration.h); a program
// (or test main) calls RegisterGameFolders() after the engine's folders. Calling a folder's
// function again changes nothing. Folders that register nothing have no function.
#include "camera/Registration.h"
#include "consist/Registration.h"
#include "crash/Registration.h"
#include "creative/Registration.h"
#include "interface/Registration.h"
#include "menu/Registration.h"
#include "missions/Registration.h"
#include "online/Registration.h"
#include "progress/Registration.h"
#include "sky/Registration.h"
#include "stations/Registration.h"
#include "track/Registration.h"
#include "train/Registration.h"
#include "world/Registration.h"

namespace larkspur {

// Lowest folder first.
inline void RegisterGameFolders() {
  RegisterWorld();
  RegisterSky();
  RegisterProgress();
  RegisterConsist();
  RegisterTrain();
  RegisterTrack();
  RegisterCrash();
  RegisterStations();
  RegisterCamera();
  RegisterInterface();
  RegisterOnline();
  RegisterMissions();
  RegisterMenu();
  RegisterCreative();
}

}  // namespace larkspur
