#include "render/Bounds.h"

#include <algorithm>
#include <cmath>

namespace lark {

Bounds Bounds::Transformed(const glm::mat4& m) const {
  if (empty()) return {};
  // Arvo's method: the new box from the matrix columns, no need to transform eight corners.
  glm::vec3 c = glm::vec3(m * glm::vec4(center(), 1.0f));
  glm::vec3 e = extents();
  glm::vec3 ne(0.0f);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) ne[i] += std::abs(m[j][i]) * e[j];
  }
  return Bounds{c - ne, c + ne};
}

float RayDistanceTo(const Ray& ray, const Bounds& b) {
  const glm::vec3& origin = ray.origin;
  const glm::vec3& direction = ray.direction;
  float tmin = 0.0f, tmax = std::numeric_limits<float>::max();
  for (int i = 0; i < 3; ++i) {
    if (std::abs(direction[i]) < 1e-9f) {
      if (origin[i] < b.min[i] || origin[i] > b.max[i]) return -1.0f;
      continue;
    }
    float inv = 1.0f / direction[i];
    float t0 = (b.min[i] - origin[i]) * inv, t1 = (b.max[i] - origin[i]) * inv;
    if (t0 > t1) std::swap(t0, t1);
    tmin = std::max(tmin, t0);
    tmax = std::min(tmax, t1);
    if (tmin > tmax) return -1.0f;
  }
  return tmin;
}

Frustum::Frustum(const glm::mat4& m) {
  // Rows of the matrix (glm is column-major: m[col][row]).
  auto row = [&](int r) { return glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
  glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  planes_[0] = r3 + r0;
  planes_[1] = r3 - r0;
  planes_[2] = r3 + r1;
  planes_[3] = r3 - r1;
  planes_[4] = r3 + r2;
  planes_[5] = r3 - r2;
  for (auto& p : planes_) {
    float len = glm::length(glm::vec3(p));
    if (len > 0) p /= len;
  }
}

bool Frustum::Intersects(const Bounds& b) const {
  if (b.empty()) return false;
  for (const auto& p : planes_) {
    // The box corner farthest along the plane normal.
    glm::vec3 v(p.x >= 0 ? b.max.x : b.min.x, p.y >= 0 ? b.max.y : b.min.y, p.z >= 0 ? b.max.z : b.min.z);
    if (glm::dot(glm::vec3(p), v) + p.w < 0) return false;
  }
  return true;
}

bool Frustum::IntersectsSphere(const glm::vec3& c, float r) const {
  for (const auto& p : planes_) {
    if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
  }
  return true;
}

}  // namespace lark
