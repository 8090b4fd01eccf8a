#pragma once
// A capsule collider: a cylinder with half-sphere ends along one local axis.
#include "physics/Collider.h"

namespace lark {

class CapsuleCollider : public Collider {
  LARK_CLASS(CapsuleCollider)
  // Local units; both must be positive and finite (else refused with one error line). The
  // height is end to end, caps included; a height below twice the radius makes a sphere.
  float radius() const { return radius_; }
  void SetRadius(float r);
  float height() const { return height_; }
  void SetHeight(float h);
  // The long axis: 0 X, 1 Y, 2 Z.
  int direction() const { return direction_; }
  void SetDirection(int axis);

 protected:
  std::unique_ptr<ColliderShape> BuildShape(const glm::vec3& scale) override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace lark
