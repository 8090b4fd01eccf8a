#pragma once
// A sphere collider; the radius scales with the largest axis of the object's scale.
#include "physics/Collider.h"

namespace lark {

class SphereCollider : public Collider {
  LARK_CLASS(SphereCollider)
  // Local units; must be positive and finite (else refused with one error line).
  float radius() const { return radius_; }
  void SetRadius(float r);

 protected:
  std::unique_ptr<ColliderShape> BuildShape(const glm::vec3& scale) override;

 private:
  float radius_ = 0.5f;
};

}  // namespace lark
