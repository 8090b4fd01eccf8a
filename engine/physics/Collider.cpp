#include "physics/Collider.h"

#include "core/GameObject.h"
#include "core/Log.h"
#include "physics/PhysicsWorld.h"
#include "physics/RigidBody.h"

namespace lark {

Collider::~Collider() {
  if (world_) world_->RemoveCollider(*this);
}

void Collider::OnEnable() {
  if (!world_) world_ = PhysicsWorld::Current();
  world_->AddCollider(*this);
}

void Collider::OnDisable() {
  if (world_) world_->RemoveCollider(*this);
}

void Collider::SetTrigger(bool trigger) {
  if (trigger == trigger_) return;
  trigger_ = trigger;
  ShapeChanged();
}

void Collider::SetCenter(glm::vec3 local) {
  if (!IsFinite(local)) {
    Log::Error(TypeName() + " on '" + gameObject().Path() + "': the centre must be finite, got " + FormatVector(local) +
               "; it stays " + FormatVector(center_));
    return;
  }
  center_ = local;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  if (world_) world_->ColliderChanged(*this);
}

RigidBody* Collider::attachedRigidBody() const {
  if (!world_) return nullptr;
  BodyRec* b = world_->FindBodyFor(gameObject());
  return b ? b->body : nullptr;
}

bool Collider::inWorld() const { return rec_ && rec_->actor; }

void Collider::Describe(ClassBuilder<Collider>& c) {
  c.Property("isTrigger", &Collider::isTrigger, &Collider::SetTrigger);
  c.Property("center", &Collider::center, &Collider::SetCenter);
}

}  // namespace lark
