#pragma once
// A box projector that lays a picture onto the surfaces inside its box: paint on a wall, a
// tag on a locomotive's side. When it starts (and on Rebuild) it gathers the mesh renderers
// whose bounds meet its box, tells its listeners which objects it gathered (they may take
// some out), then clips those meshes' triangles that face it to the box and keeps the result
// as a mesh of its own, drawn with its material just off the surfaces. The picture spans the
// box's x and y; the projector looks along its -z.
//
// The decal mesh lives on a child object of the projector, so a projector under a moving
// model moves with it. Skinned meshes are not projected onto.
#include <vector>

#include "core/Attributes.h"
#include "core/Notification.h"
#include "render/Material.h"
#include "render/Mesh.h"

namespace lark {

class MeshRenderer;

class DecalProjector : public Component {
  LARK_CLASS(DecalProjector)
 public:
  glm::vec3 Size{1.0f, 1.0f, 0.5f};  // the box, in the projector's local units, centred on it
  float SurfaceOffset = 0.004f;      // world units the decal stands off the surface
  // Surfaces facing away more than this from the projector are skipped (cosine of the angle).
  float MinFacing = 0.25f;
  MaterialPtr material;  // a Cutout or Transparent material is usual
  // Only renderers under this object are projected onto (absent: the whole scene).
  Ref<GameObject> SearchRoot;

  // Raised with the gathered receivers before projecting; a listener may remove entries.
  Notification<std::vector<Ref<GameObject>>&> gatheredReceivers;

  // Gathers and projects again (after the receivers moved or changed).
  void Rebuild();
  void SetMaterial(MaterialPtr m);
  // The projected mesh (empty before the first build or when nothing lies in the box).
  const MeshPtr& decalMesh() const { return mesh_; }
  // The receivers the last build projected onto.
  const std::vector<Ref<GameObject>>& receivers() const { return receivers_; }

  void Start() override;

 private:
  void Project(const MeshRenderer& r, const glm::mat4& toLocal, Mesh& out) const;
  MeshPtr mesh_;
  Ref<MeshRenderer> renderer_;
  std::vector<Ref<GameObject>> receivers_;
};

}  // namespace lark
