/*
 * Copies the light's enabled flag to the lens renderer and to the renderers on direct children,
 * each frame.
 */
#include "track/LampGlow.h"

namespace larkspur {

void LampGlow::Awake() {
  // References that are already set are kept.
  if (!Lamp) Lamp = gameObject().FindComponent<lark::Light>();
  if (!Lens) Lens = gameObject().FindComponent<lark::MeshRenderer>();
}

void LampGlow::Update() {
  if (!Lamp || !Lens) return;
  const bool on = Lamp->enabled();
  // Written only when it differs, so a steady lamp causes no calls.
  if (Lens->enabled() != on) Lens->SetEnabled(on);
  // Renderers below (the lens seen from behind) follow too.
  for (lark::Transform* child : gameObject().transform.children()) {
    // Deeper descendants are not visited.
    if (auto* r = child->gameObject().FindComponent<lark::MeshRenderer>(); r && r->enabled() != on) r->SetEnabled(on);
  }
}

void LampGlow::Describe(lark::ClassBuilder<LampGlow>& c) {
  c.Field("Lamp", &LampGlow::Lamp);
  c.Field("Lens", &LampGlow::Lens);
}

}  // namespace larkspur
