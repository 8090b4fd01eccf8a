#pragma once
// A box collider. Without an explicit size it fits the object's mesh bounds when it is first
// enabled (Physics::SetMeshBoundsProvider), or is a unit box when the object has no mesh.
#include "physics/Collider.h"

namespace lark {

class BoxCollider : public Collider {
  LARK_CLASS(BoxCollider)
  // Full size in the object's local units; every axis must be positive and finite, else the
  // size is refused with one error line and the collider keeps its previous size.
  glm::vec3 size() const { return size_; }
  void SetSize(glm::vec3 localSize);
  // Whether the box was fitted to the object's mesh (false: explicit size or unit box).
  bool fittedToMesh() const { return fitted_; }

  void OnEnable() override;

 protected:
  std::unique_ptr<ColliderShape> BuildShape(const glm::vec3& scale) override;

 private:
  glm::vec3 size_{1.0f};
  bool explicitSize_ = false;
  bool fitDone_ = false;
  bool fitted_ = false;
};

}  // namespace lark
