#pragma once
// Many copies of one mesh (sleepers, fence posts, a forest) drawn in one instanced call,
// without a scene object per copy. Placements are in this object's local space.
//
//   auto& posts = fence.AddComponent<lark::MeshInstancer>();
//   posts.mesh = lark::MeshBuilder::Box({0.1f, 1.2f, 0.1f});
//   posts.material = lark::Material::Lit({0.4f, 0.3f, 0.2f, 1});
//   for (...) posts.Add(glm::translate(glm::mat4(1), p));
#include <vector>

#include "core/Attributes.h"
#include "core/Component.h"
#include "render/Material.h"
#include "render/Mesh.h"

namespace lark {

class MeshInstancer : public Component {
  LARK_CLASS(MeshInstancer)
 public:
  MeshPtr mesh;
  MaterialPtr material;
  bool castShadows = true;

  void Add(const glm::mat4& placement, const glm::vec4& tint = glm::vec4(1.0f));
  void Clear();
  void Set(std::vector<glm::mat4> placements, std::vector<glm::vec4> tints = {});
  const std::vector<glm::mat4>& placements() const { return placements_; }
  const std::vector<glm::vec4>& tints() const { return tints_; }
  std::size_t count() const { return placements_.size(); }
  // The box around every copy in world space.
  Bounds bounds() const;

  void OnEnable() override;
  void OnDisable() override;
  ~MeshInstancer() override;

 private:
  std::vector<glm::mat4> placements_;
  std::vector<glm::vec4> tints_;
  mutable Bounds localBounds_;
  mutable std::uint64_t localKey_ = 0;
  std::uint64_t version_ = 1;
  mutable std::uint64_t builtVersion_ = 0;
};

}  // namespace lark
