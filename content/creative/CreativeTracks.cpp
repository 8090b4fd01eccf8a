#include "creative/CreativeTracks.h"

#include <glm/geometric.hpp>

namespace larkspur::content::creative {

const std::vector<PremadeTrack>& PremadeTracks() {
  static const std::vector<PremadeTrack> tracks = {
      // An oval in open meadow, double track all round.
      {"Meadow Oval",
       {{-190, 0, -60},
        {-100, 0, -110},
        {0, 0, -120},
        {100, 0, -110},
        {190, 0, -60},
        {215, 0, 0},
        {190, 0, 60},
        {100, 0, 110},
        {0, 0, 120},
        {-100, 0, 110},
        {-190, 0, 60},
        {-215, 0, 0}},
       true,
       {0.30f, 0.42f, 0.17f, 1},
       {0.44f, 0.56f, 0.24f, 1}},
      // A bean-shaped loop that pinches in on one side, double track.
      {"Valley Bend",
       {{-200, 0, -40},
        {-130, 0, -140},
        {0, 0, -170},
        {130, 0, -140},
        {200, 0, -40},
        {170, 0, 70},
        {80, 0, 90},
        {0, 0, 40},
        {-80, 0, 90},
        {-170, 0, 70}},
       true,
       {0.36f, 0.44f, 0.19f, 1},
       {0.52f, 0.57f, 0.29f, 1}},
      // A long winding single-track loop over dry grassland.
      {"Prairie Run",
       {{-240, 0, -20},
        {-180, 0, -150},
        {-60, 0, -190},
        {40, 0, -120},
        {140, 0, -190},
        {240, 0, -110},
        {250, 0, 40},
        {170, 0, 160},
        {40, 0, 130},
        {-60, 0, 190},
        {-190, 0, 140}},
       false,
       {0.50f, 0.46f, 0.26f, 1},
       {0.66f, 0.60f, 0.36f, 1}},
  };
  return tracks;
}

std::vector<glm::vec3> OppositePoints(const PremadeTrack& track) {
  glm::vec3 centre(0.0f);
  for (const glm::vec3& p : track.points) centre += p;
  centre /= static_cast<float>(track.points.size());
  std::vector<glm::vec3> out;
  for (const glm::vec3& p : track.points) {
    glm::vec3 away = p - centre;
    away.y = 0.0f;
    out.push_back(p + glm::normalize(away) * kOppositeOffset);
  }
  return out;
}

std::string TrackPicture(int index) { return "ui/creative/track-" + std::to_string(index) + ".png"; }

}  // namespace larkspur::content::creative
