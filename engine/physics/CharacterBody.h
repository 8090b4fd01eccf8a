#pragma once
// A walking body (people on platforms): an upright capsule moved by Move() that slides along
// walls, climbs ledges up to stepOffset high, falls under gravity and stands on static
// geometry, terrain, bodies and other walkers. It is not pushed by the simulation; rigid
// bodies bump into it as into a moving wall. Rays hit it like any collider.
#include "physics/Collider.h"

namespace lark {

// Which sides the last Move touched something on.
enum CollisionFlags : int { kCollidedNone = 0, kCollidedSides = 1, kCollidedAbove = 2, kCollidedBelow = 4 };

class CharacterBody : public Collider {
  LARK_CLASS(CharacterBody)
  // Moves by a displacement in world units, plus the fall that gravity has built up (the
  // vertical speed grows by gravity x the frame time on every call while not grounded).
  // Returns CollisionFlags. A non-finite displacement is refused with one error line.
  int Move(glm::vec3 displacement);
  // Moves at a velocity (world units per second) for this frame; returns isGrounded().
  bool SimpleMove(glm::vec3 velocity);

  // Standing on something after the last Move.
  bool isGrounded() const { return grounded_; }
  // The speed of the last Move, world units per second.
  glm::vec3 velocity() const { return velocity_; }
  // The vertical speed gravity has built up, world units per second (negative: falling).
  float verticalSpeed() const { return verticalSpeed_; }
  void SetVerticalSpeed(float s) { verticalSpeed_ = s; }

  // Capsule, local units, end to end; positive and finite.
  float radius() const { return radius_; }
  void SetRadius(float r);
  float height() const { return height_; }
  void SetHeight(float h);
  // Highest ledge it walks up, world units.
  float stepOffset() const { return stepOffset_; }
  void SetStepOffset(float s);
  // Steepest slope it walks up, degrees.
  float slopeLimit() const { return slopeLimit_; }
  void SetSlopeLimit(float degrees);
  // Gap kept between the capsule and what it touches, world units.
  float skinWidth() const { return skinWidth_; }
  void SetSkinWidth(float s);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool g) { useGravity_ = g; }

 protected:
  std::unique_ptr<ColliderShape> BuildShape(const glm::vec3& scale) override;

 private:
  friend class PhysicsWorld;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  float stepOffset_ = 0.3f;
  float slopeLimit_ = 45.0f;
  float skinWidth_ = 0.02f;
  bool useGravity_ = true;
  bool grounded_ = false;
  float verticalSpeed_ = 0.0f;
  glm::vec3 velocity_{0.0f};
};

}  // namespace lark
