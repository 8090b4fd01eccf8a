#pragma once
// Start-up components that cut the number of separately drawn scenery meshes, and the
// billboard capture tool:
//   MeshMerger              merges the meshes below an object into one skinned mesh whose
//                           bones are the source parts, so the parts can still move
//   CombineMesh             bakes the meshes below an object into one static mesh in world
//                           space (the object is expected at the origin, unrotated, unscaled)
//   Script_Billboard_Create draws one object into a small picture with a clear background,
//                           for a distant-view billboard ("fir-billboard.png" in the data folder)
#include <vector>

#include "core/Attributes.h"
#include "core/Component.h"
#include "core/GameObject.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"

namespace larkspur {

class MeshMerger : public lark::Component {
  LARK_CLASS(MeshMerger)
 public:
  std::vector<lark::Ref<lark::MeshRenderer>> meshFilters;  // empty: every mesh here and below
  lark::MaterialPtr material;                              // empty: the first source's

  void Start() override;
};

class CombineMesh : public lark::Component {
  LARK_CLASS(CombineMesh)
 public:
  void Start() override;
};

class Script_Billboard_Create : public lark::Component {
  LARK_CLASS(Script_Billboard_Create)
 public:
  lark::Ref<lark::GameObject> objectToRender;
  int imageWidth = 128;
  int imageHeight = 128;
  bool grab = false;  // the picture has been taken

  void Start() override;
  void Update() override;

 private:
  bool drawn_ = false;  // a frame has been drawn since the set-up
};

}  // namespace larkspur
