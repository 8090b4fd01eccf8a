#pragma once
// A rigid body: while it exists and is enabled its object follows the simulation (or, when
// kinematic, the simulation follows the object). Its shape is made of the colliders on its
// object and below it (down to the next object with a body of its own); without colliders it
// still falls but touches nothing. Removing or disabling it leaves the object where it is and
// turns its colliders back into static geometry.
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "core/Attributes.h"
#include "core/Component.h"

namespace lark {

class PhysicsWorld;
struct BodyRec;

enum class ForceMode {
  Force,           // newtons, acting over one physics step
  Acceleration,    // world units per second squared over one step, whatever the mass
  Impulse,         // newton-seconds, at once
  VelocityChange,  // world units per second, at once, whatever the mass
};

class RigidBody : public Component {
  LARK_CLASS(RigidBody)
  ~RigidBody() override;

  // Kilograms; positive and finite.
  float mass() const { return mass_; }
  void SetMass(float kilograms);
  // Slowing of the motion, per second (0: none); not negative.
  float drag() const { return drag_; }
  void SetDrag(float perSecond);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float perSecond);
  // Kinematic: moved by its object (and the object's parents), pushes other bodies, is not
  // pushed and ignores gravity and forces.
  bool isKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);

  // World units per second.
  glm::vec3 velocity() const;
  void SetVelocity(glm::vec3 v);
  // Radians per second about world axes.
  glm::vec3 angularVelocity() const;
  void SetAngularVelocity(glm::vec3 w);

  // Forces act at the centre of mass and wake the body; a non-finite value is refused with
  // one error line. Forces given between two physics steps all act in the next one.
  void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  // The force given in the object's own axes.
  void AddRelativeForce(glm::vec3 localForce, ForceMode mode = ForceMode::Force);
  void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);

  // A body at rest for a while sleeps until something touches it, a force wakes it or its
  // object is moved.
  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  struct PendingForce {
    glm::vec3 value;
    ForceMode mode;
    bool torque;
  };
  void Changed();

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool kinematic_ = false;
  bool useGravity_ = true;
  bool freezeRotation_ = false;

  std::vector<PendingForce> pending_;
  std::optional<glm::vec3> pendingVelocity_;
  std::optional<glm::vec3> pendingAngular_;
  int sleepRequest_ = 0;  // 1 sleep, -1 wake, before the body exists
  bool settingsDirty_ = true;
  bool kinematicDirty_ = false;

  std::shared_ptr<PhysicsWorld> world_;
  BodyRec* rec_ = nullptr;
};

}  // namespace lark
