#include "missions/MissionCatalogue.h"

#include "foundation/SceneCatalogue.h"

namespace larkspur::missions {

const char* SceneOf(std::int32_t id) {
  struct Range {
    std::int32_t first, last;
    const char* scene;
  };
  static constexpr Range ranges[] = {
      {1, 4, scenes::FarmLand},
      {5, 6, scenes::EnglishCountry},
      {7, 9, scenes::Desert},
      {10, 12, scenes::AirportRun},
      {13, 15, scenes::CaliforniaCoast},
      {16, 18, scenes::IndianScene},
      {19, 20, scenes::Japan},
      {21, 22, scenes::Metro},
      {23, 24, scenes::MountainTrail},
      {25, 27, scenes::ShuntingYard},
      {28, 29, scenes::City},
      {30, 30, scenes::EnglishCountry},
      {31, 32, scenes::LasVegas},
      {33, 35, scenes::PolishLevel},
  };
  for (const Range& r : ranges)
    if (id >= r.first && id <= r.last) return r.scene;
  return nullptr;
}

}  // namespace larkspur::missions
