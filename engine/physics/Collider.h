#pragma once
// Base of every collider: the shape an object has in the physics world.
//
// A collider on an object that has a RigidBody, or below one in the hierarchy, moves with that
// body as one of its parts; any other collider is static geometry that follows its object
// when the object is moved. A trigger collider takes no part in collisions: it reports the
// colliders that enter and leave it (see TriggerListener) when at least one of the two moves
// with a body or is a CharacterBody. The collider's layer is its object's layer.
#include <memory>

#include <glm/glm.hpp>

#include "core/Attributes.h"
#include "core/Component.h"
#include "core/Notification.h"

namespace lark {

class PhysicsWorld;
class RigidBody;
struct ColliderRec;
struct ColliderShape;

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return trigger_; }
  void SetTrigger(bool trigger);
  // Offset of the shape from the object's origin, in the object's local units.
  glm::vec3 center() const { return center_; }
  void SetCenter(glm::vec3 local);

  // The body this collider moves with, if any.
  RigidBody* attachedRigidBody() const;
  // Whether the collider is in the world with a usable shape (false while disabled, before
  // it is first enabled, or after bad dimensions were given).
  bool inWorld() const;

  // Raised on a trigger collider when another collider enters or leaves it.
  Notification<Collider&> triggerEnter;
  Notification<Collider&> triggerExit;

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(ClassBuilder<Collider>& c);

 protected:
  // The shape for the object's current scale (absolute lossy scale); nullptr when the
  // collider has no usable shape (the reason has been logged already).
  virtual std::unique_ptr<ColliderShape> BuildShape(const glm::vec3& scale) = 0;
  // The world rebuilds the shape before the next step or query.
  void ShapeChanged();

  // Set while the collider is enabled on an active object.
  std::shared_ptr<PhysicsWorld> world_;
  ColliderRec* rec_ = nullptr;

 private:
  friend class PhysicsWorld;
  bool trigger_ = false;
  glm::vec3 center_{0.0f};
};

}  // namespace lark
