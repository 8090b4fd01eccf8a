#pragma once
// The scene the game opens with. Change it here when the game's own menu scene exists.
namespace larkspur {
inline constexpr const char* kStartScene = "Menu3d";
}
