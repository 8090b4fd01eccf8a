#pragma once
// A height-field collider for terrain: a square grid of heights over a rectangle. The
// object's position is the terrain's corner with the smallest x and z; the grid spreads
// along +X and +Z and rises along +Y. The object's rotation and scale are not applied.
// Until heights are given it is a flat 1 x 1 patch at the object.
#include <vector>

#include "physics/Collider.h"

namespace lark {

class TerrainCollider : public Collider {
  LARK_CLASS(TerrainCollider)
  // resolution: samples per side (at least 2). size: x width, y height of a sample of 1,
  // z length (world units, all positive). heights01: resolution * resolution values in 0..1,
  // row by row along +Z, each row along +X (index z * resolution + x). Bad data is refused
  // with one error line; values outside 0..1 are clamped with one warning.
  bool SetHeights(int resolution, glm::vec3 size, std::vector<float> heights01);
  // Replaces a w x h block of samples starting at sample (x0, z0), values 0..1.
  bool SetHeightsRegion(int x0, int z0, int w, int h, const std::vector<float>& heights01);

  int resolution() const { return resolution_; }
  glm::vec3 size() const { return size_; }
  // Sample (x, z) in 0..1.
  float GetHeight01(int x, int z) const;
  // World height of the surface above a world point (the height at the nearest edge when
  // the point lies outside the terrain), matching the collision surface.
  float SampleHeight(const glm::vec3& worldPoint) const;

 protected:
  std::unique_ptr<ColliderShape> BuildShape(const glm::vec3& scale) override;

 private:
  int resolution_ = 2;
  glm::vec3 size_{1.0f, 1.0f, 1.0f};
  std::vector<float> heights_ = std::vector<float>(4, 0.0f);  // 0..1
};

}  // namespace lark
