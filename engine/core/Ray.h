#pragma once
// A half-line from an origin along a unit direction: what cameras turn a screen point into
// and what the physics world casts.
#include <glm/glm.hpp>

namespace lark {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, -1.0f};  // unit length
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace lark
