#pragma once
// Which scene holds each of the game's 35 missions, and what the mission screens show of it
// before the level is loaded (name, kind of train). Levels author the missions themselves.
#include <cstdint>
#include <string>

namespace larkspur::missions {

inline constexpr std::int32_t kMissionCount = 35;

// The scene of mission `id` (1..35); nullptr for any other number.
const char* SceneOf(std::int32_t id);

}  // namespace larkspur::missions
