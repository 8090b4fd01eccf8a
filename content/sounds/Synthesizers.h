#pragma once
// The game's sounds, one function each (see SoundLibrary.h for the names they go by).
// Each returns a finished mono signal at kRate, levelled and faded; loops repeat seamlessly.
#include <utility>

#include "sounds/Synth.h"

namespace larkspur::sounds {

// Horns and whistles.
Signal AirHorn();
Signal SteamWhistle();
Signal MenuWhistle();

// Struck metal.
Signal EngineBell();
Signal CrossingBell();  // loop
Signal DoorChime();
Signal CouplingClank();
Signal SwitchClunk();

// Brakes and crashes.
Signal BrakeSqueal();
Signal CrashImpact();
Signal CrashScrape();

// Running sounds (loops).
Signal Trundle();
Signal CraneMotor();
// band: 0 idle, 1 slow, 2 medium, 3 fast, 4 very fast, 5 super fast; -1 the pitch loop.
Signal SteamRunning(int band);
Signal DieselRunning(int band);
Signal ElectricRunning(int band);

// The menu's music: left and right channels (loop).
std::pair<Signal, Signal> MenuMusic();

}  // namespace larkspur::sounds
