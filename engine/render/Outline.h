#pragma once
// A highlight round an object: while the component is enabled, every mesh renderer on its
// object and below it is drawn a second time as a see-through shell, a little larger than the
// object all round and in the outline's colour, after the opaque work. The shell's near side
// tints the object and its edge stands out round it as a rim. Switching the component off
// (or its object) removes the highlight at once.
//
//   auto& o = item.AddComponent<lark::Outline>();
//   o.SetEnabled(false);   // switched on while the item is picked up
#include <vector>

#include "core/Attributes.h"
#include "render/Material.h"

namespace lark {

struct FramePlan;

class Outline : public Component {
  LARK_CLASS(Outline)

 public:
  glm::vec4 OutlineColor{1.0f, 0.80f, 0.15f, 0.45f};  // sRGB; alpha is the shell's opacity
  float OutlineWidth = 0.3f;                          // world units the shell reaches beyond the object

  // The outlines in effect now.
  static std::vector<Outline*> Active();
  // The shell's material (one per outline, following OutlineColor).
  const MaterialPtr& shellMaterial();

  void OnEnable() override;
  void OnDisable() override;
  ~Outline() override;

 private:
  MaterialPtr material_;
};

// Adds the shells of every outline in effect to the plan's see-through work (the camera pass
// calls this once it has sorted its own).
void AppendOutlineBatches(FramePlan& plan);

}  // namespace lark
