#pragma once
// The creative mode's premade tracks, by track index: each a closed main line (control points
// named "P0", "P1", ...), an optional opposite line running beside it, and the look of its own
// ground. Read by the creative scene's builder, the selector and their tests.
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace larkspur::content::creative {

struct PremadeTrack {
  const char* title;                // shown on the selector
  std::vector<glm::vec3> points;    // the main line's control points, in order, ground level
  bool opposite;                    // an opposite line 4.5 units outside the main one
  glm::vec4 grassDark, grassLight;  // the track's own ground
};

inline constexpr float kGroundSize = 1400.0f;   // side of each terrain, world units
inline constexpr float kGroundRange = 60.0f;    // world units from height 0 to 1
inline constexpr int kGroundResolution = 257;   // heightmap samples per side
inline constexpr float kRailTop = 0.75f;        // rail tops above the ground, world units
inline constexpr float kOppositeOffset = 4.5f;  // world units outside the main line

const std::vector<PremadeTrack>& PremadeTracks();
// The opposite line's points: the main points pushed outwards from the loop's centre.
std::vector<glm::vec3> OppositePoints(const PremadeTrack& track);
std::string TrackPicture(int index);  // "ui/creative/track-<index>.png"

}  // namespace larkspur::content::creative
