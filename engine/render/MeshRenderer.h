#pragma once
// Draws a mesh with one material per sub-mesh (the last material serves any further
// sub-meshes) at its object's placement. Switch it off with SetEnabled(false).
// Renderers that share mesh and material are drawn together in one instanced call.
//
//   auto& r = obj.AddComponent<lark::MeshRenderer>();
//   r.mesh = lark::MeshBuilder::Box({2, 1, 1});
//   r.SetMaterial(lark::Material::Lit({0.8f, 0.2f, 0.1f, 1}));
#include <vector>

#include "core/Attributes.h"
#include "core/Component.h"
#include "render/Material.h"
#include "render/Mesh.h"

namespace lark {

class MeshRenderer : public Component {
  LARK_CLASS(MeshRenderer)
 public:
  MeshPtr mesh;
  std::vector<MaterialPtr> materials;
  glm::vec4 tint{1.0f};  // multiplies the material colour for this renderer only (sRGB)
  bool castShadows = true;
  bool receiveShadows = true;

  const MaterialPtr& material() const;
  void SetMaterial(MaterialPtr m);
  // The box around the mesh in world space (empty without a mesh).
  Bounds bounds() const;

  // Scene-file forms: "box", "sphere", "cylinder", "cone", "capsule", "plane", or a mesh
  // file path under the data folder; a colour makes a plain lit material.
  std::string meshName() const { return meshName_; }
  void SetMeshName(std::string name);
  glm::vec4 color() const;
  void SetColor(glm::vec4 c);

  void OnEnable() override;
  void OnDisable() override;
  ~MeshRenderer() override;

 private:
  std::string meshName_;
  mutable Bounds worldBounds_;
  mutable std::uint64_t boundsKey_[2] = {0, 0};
};

}  // namespace lark
