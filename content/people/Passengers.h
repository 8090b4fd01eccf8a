#pragma once
// The passengers of the levels and what they walk on: boarding and alighting templates in a
// simple and a detailed version, a platform spawn point fitted with them, the colliders that
// keep people on a platform, and a waiting crowd.
#include <cstdint>
#include <vector>

#include "core/GameObject.h"
#include "core/Template.h"
#include "people/PeopleKit.h"

namespace larkspur {
class PassengerSpawn;
}

namespace larkspur::content::people {

inline constexpr float kBoardingSpeed = 1.4f;   // world units per second
inline constexpr float kAlightingSpeed = 1.3f;  // world units per second
inline constexpr int kAlightingLifeTime = 4;    // seconds
inline constexpr int kPassengerStyles = 12;     // templates of each kind and detail

// "PassengerBoarding3", "PassengerAlightingDetailed7", ...: registered by RegisterPeople.
const std::vector<lark::TemplateRef>& PassengerTemplates(bool boarding, Detail detail);

// Fits a platform spawn point with its spawn component and the passenger templates.
PassengerSpawn& AddPassengerSpawn(lark::GameObject& spawnPoint, bool firstCar);

struct PlatformSize {
  float width = 5.0f;
  float length = 160.0f;
  float height = 0.55f;
};
// Colliders for walkers on a platform built in its own frame (origin on the edge midway
// along it, +X across, Z along): the floor and walls at the back and the ends, none of them
// drawn. The track edge has none: a boarding passenger walks straight at its door and is gone
// while the door is still a step or more away, so it never reaches the edge.
void AddPlatformWalkway(lark::GameObject& platformRoot, const PlatformSize& size);

// `count` people standing about on a platform (same frame), idling out of step, in the
// detail of the stored performance level; `seed` varies who stands where.
lark::GameObject& AddPlatformCrowd(lark::GameObject& platformRoot, const PlatformSize& size, int count,
                                   std::uint32_t seed);

// The detail the stored performance level asks for.
Detail StoredDetail();

}  // namespace larkspur::content::people
