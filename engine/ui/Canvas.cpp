#include "ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "core/Device.h"
#include "core/WindowBridge.h"
#include "ui/UiSystem.h"

namespace lark::ui {

void Canvas::Describe(ClassBuilder<Canvas>& c) {
  c.Field("ReferenceResolution", &Canvas::ReferenceResolution);
  c.Field("MatchWidthOrHeight", &Canvas::MatchWidthOrHeight);
  c.Field("SortOrder", &Canvas::SortOrder);
  c.Field("ControllerNavigation", &Canvas::ControllerNavigation);
  c.Field("Alpha", &Canvas::Alpha);
}

glm::vec2 Canvas::ScreenSize() {
  if (WindowBridge::windowWidth > 0 && WindowBridge::windowHeight > 0) {
    return glm::vec2(static_cast<float>(WindowBridge::windowWidth), static_cast<float>(WindowBridge::windowHeight));
  }
  return glm::vec2(static_cast<float>(Device::ScreenWidth()), static_cast<float>(Device::ScreenHeight()));
}

float Canvas::ScaleFor(glm::vec2 screen, glm::vec2 reference, float match) {
  if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
  const float m = match < 0 ? 0.0f : (match > 1 ? 1.0f : match);
  const float lw = std::log2(screen.x / reference.x);
  const float lh = std::log2(screen.y / reference.y);
  return std::exp2(lw + (lh - lw) * m);
}

float Canvas::FittedScaleFor(glm::vec2 screen, glm::vec2 reference, float match) {
  const float blend = ScaleFor(screen, reference, match);
  if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return blend;
  return std::min({blend, screen.x / reference.x, screen.y / reference.y});
}

namespace {
float g_interfaceScale = 1.0f;
}  // namespace

void Canvas::SetInterfaceScale(float scale) {
  g_interfaceScale = std::isfinite(scale) ? std::clamp(scale, 0.75f, 1.5f) : 1.0f;
}
float Canvas::interfaceScale() { return g_interfaceScale; }

float Canvas::ScaleFactor() const {
  return FittedScaleFor(ScreenSize(), ReferenceResolution, MatchWidthOrHeight) * g_interfaceScale;
}

void Canvas::OnEnable() { UiSystem::Attach(); }

void Canvas::OnInterface() { UiSystem::AddCanvas(*this); }

}  // namespace lark::ui
