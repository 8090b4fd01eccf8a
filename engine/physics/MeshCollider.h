#pragma once
// A triangle-mesh collider for static geometry (platforms, buildings, track beds). On an
// object that moves with a RigidBody, or with `convex` set, the mesh's convex hull is used
// instead, since a dynamic body cannot be an open triangle soup.
#include <cstdint>
#include <vector>

#include "physics/Collider.h"

namespace lark {

class MeshCollider : public Collider {
  LARK_CLASS(MeshCollider)
  // Vertices in the object's local units, three indices per triangle. Bad data (an index
  // count that is not a multiple of three, an index past the vertices, a non-finite vertex)
  // is refused with one error line and the previous mesh stays. Without a mesh of its own
  // the collider asks Physics::MeshDataOf for its object's mesh.
  void SetMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);
  const std::vector<glm::vec3>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  bool convex() const { return convex_; }
  void SetConvex(bool c);

 protected:
  std::unique_ptr<ColliderShape> BuildShape(const glm::vec3& scale) override;

 private:
  std::vector<glm::vec3> vertices_;
  std::vector<std::uint32_t> indices_;
  bool convex_ = false;
  bool refused_ = false;  // bad triangles were given (and reported)
};

}  // namespace lark
