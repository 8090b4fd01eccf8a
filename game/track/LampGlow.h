#pragma once
// A lamp's lens glows while its light is on: the renderer on the lamp's object follows the
// light's enabled flag every frame (crossing lamps flashing, signal lamps).
#include "core/Attributes.h"
#include "render/Light.h"
#include "render/MeshRenderer.h"

namespace larkspur {

class LampGlow : public lark::Component {
  LARK_CLASS(LampGlow)
  lark::Ref<lark::Light> Lamp;         // the light on this object when empty
  lark::Ref<lark::MeshRenderer> Lens;  // the renderer on this object when empty

  void Awake() override;
  void Update() override;
};

}  // namespace larkspur
