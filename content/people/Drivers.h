#pragma once
// The drivers: three per kind of engine (steam, freight, commuter), the first of each always
// available, the freight list's third the vest driver unlocked by achievement points. The cab
// of the player's train carries them all, and the train chooser shows them beside the engine.
#include <string>

#include "core/GameObject.h"

namespace larkspur {
class TrainController;
}

namespace larkspur::content::people {

inline constexpr int kDriverKinds = 3;     // 0 steam, 1 freight, 2 commuter
inline constexpr int kDriversPerKind = 3;  // positions in each list

// The figure (DriverStyle number) at a position of a kind's list.
int DriverFigure(int kind, int position);
// The stored key that unlocks a driver, empty when it is always available.
std::string DriverUnlockKey(int kind, int position);
// Figure names: "Steam Driver 1", "Freight Driver 3", ...
std::string DriverName(int kind, int position);

// The driver figures in the cab of `train`, one model per list position, each holding the
// figure of every kind; they follow the current engine's cab.
lark::GameObject& AddCabDrivers(lark::GameObject& parent, TrainController& train);

}  // namespace larkspur::content::people
