#include "props/Trees.h"

#include <glm/gtc/matrix_transform.hpp>

#include "core/Runtime.h"
#include "foundation/SceneContract.h"
#include "props/ModelKit.h"
#include "render/MeshInstancer.h"

namespace larkspur::content {

namespace {

const glm::vec4 kBark = Rgb(92, 70, 52);
const glm::vec4 kLeafDark = Rgb(58, 92, 40);
const glm::vec4 kLeaf = Rgb(78, 118, 48);
const glm::vec4 kLeafLight = Rgb(104, 140, 60);
const glm::vec4 kNeedles = Rgb(40, 74, 46);
const glm::vec4 kNeedlesLight = Rgb(54, 92, 56);

lark::MeshPtr Broadleaf() {
  ModelKit kit;
  kit.Cylinder({0, 2.0f, 0}, 0.28f, 4.0f, kBark, 6);
  kit.Ellipsoid({0, 6.8f, 0}, {7.0f, 5.6f, 6.6f}, kLeaf, 8, 5);
  kit.Ellipsoid({1.6f, 8.3f, 0.8f}, {4.6f, 3.8f, 4.4f}, kLeafLight, 6, 4);
  kit.Ellipsoid({-1.5f, 7.6f, -1.2f}, {4.4f, 3.6f, 4.2f}, kLeafDark, 6, 4);
  return kit.Build("Broadleaf tree");
}

lark::MeshPtr Conifer() {
  ModelKit kit;
  kit.Cylinder({0, 1.2f, 0}, 0.22f, 2.4f, kBark, 5);
  kit.Cone({0, 4.4f, 0}, 2.9f, 5.4f, kNeedles, 8);
  kit.Cone({0, 7.4f, 0}, 2.3f, 4.8f, kNeedlesLight, 8);
  kit.Cone({0, 10.2f, 0}, 1.6f, 4.2f, kNeedles, 7);
  kit.Cone({0, 12.6f, 0}, 0.9f, 2.6f, kNeedlesLight, 6);
  return kit.Build("Conifer");
}

lark::MeshPtr Poplar() {
  ModelKit kit;
  kit.Cylinder({0, 1.5f, 0}, 0.22f, 3.0f, kBark, 5);
  kit.Ellipsoid({0, 8.5f, 0}, {3.2f, 13.0f, 3.2f}, kLeaf, 8, 7);
  kit.Ellipsoid({0.3f, 10.5f, 0.2f}, {2.4f, 7.0f, 2.4f}, kLeafLight, 7, 5);
  return kit.Build("Poplar");
}

}  // namespace

lark::MeshPtr TreeMesh(TreeStyle style) {
  static const lark::MeshPtr meshes[] = {Broadleaf(), Conifer(), Poplar()};
  return meshes[static_cast<int>(style)];
}

lark::MaterialPtr TreeMaterial() {
  static const lark::MaterialPtr m = [] {
    auto mat = lark::Material::Lit(glm::vec4(1.0f), "Trees");
    mat->specular = 0.04f;
    mat->mainTexture = lark::Texture::Noise("Foliage", glm::vec4(0.78f, 0.80f, 0.74f, 1), glm::vec4(1.0f), 5, 64, 31);
    return mat;
  }();
  return m;
}

lark::GameObject& AddTrees(lark::GameObject& parent, const std::string& name, TreeStyle style,
                           const std::vector<TreePlacement>& trees) {
  auto& obj = lark::Runtime::Get().CreateObject(name, &parent);
  obj.tag = tags::Tree;
  auto& inst = obj.AddComponent<lark::MeshInstancer>();
  inst.mesh = TreeMesh(style);
  inst.material = TreeMaterial();
  std::vector<glm::mat4> placements;
  std::vector<glm::vec4> tints;
  placements.reserve(trees.size());
  tints.reserve(trees.size());
  for (const TreePlacement& t : trees) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), t.position);
    m = glm::rotate(m, t.yaw, glm::vec3(0, 1, 0));
    m = glm::scale(m, glm::vec3(t.scale));
    placements.push_back(m);
    tints.push_back(glm::vec4(glm::vec3(t.shade), 1.0f));
  }
  inst.Set(std::move(placements), std::move(tints));
  return obj;
}

}  // namespace larkspur::content
