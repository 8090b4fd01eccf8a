#include "render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "core/Device.h"
#include "core/GameObject.h"
#include "core/WindowBridge.h"
#include "render/RenderRegistry.h"

namespace lark {

glm::ivec2 ScreenSize() {
  if (WindowBridge::drawableWidth > 0 && WindowBridge::drawableHeight > 0)
    return {WindowBridge::drawableWidth, WindowBridge::drawableHeight};
  return {std::max(1, Device::ScreenWidth()), std::max(1, Device::ScreenHeight())};
}

void Camera::Describe(ClassBuilder<Camera>& c) {
  c.Field("verticalFov", &Camera::verticalFov);
  c.Field("nearDistance", &Camera::nearDistance);
  c.Field("farDistance", &Camera::farDistance);
  c.Field("depth", &Camera::depth);
  c.Field("orthographic", &Camera::orthographic);
  c.Field("orthographicSize", &Camera::orthographicSize);
  c.Field("rect", &Camera::rect);
  c.Field("clearMode", &Camera::clearMode);
  c.Field("backgroundColor", &Camera::backgroundColor);
  c.Field("drawnLayers", &Camera::drawnLayers);
}

void Camera::OnEnable() {
  RenderList<Camera>::Add(this);
  switchedOn.Raise(*this);
}
void Camera::OnDisable() { RenderList<Camera>::Remove(this); }
Camera::~Camera() { RenderList<Camera>::Remove(this); }

glm::mat4 Camera::viewMatrix() const {
  // Rigid inverse of the placement: scale on the camera object does not distort the view.
  const Transform& t = transform();
  glm::mat4 rot = glm::mat4_cast(glm::conjugate(t.rotation()));
  return glm::translate(rot, -t.position());
}

glm::mat4 Camera::projectionMatrix(float a) const {
  float n = std::max(nearDistance, 1e-4f);
  float f = std::max(farDistance, n + 1e-3f);
  if (orthographic) {
    float h = orthographicSize, w = h * a;
    return glm::ortho(-w, w, -h, h, n, f);
  }
  return glm::perspective(glm::radians(std::clamp(verticalFov, 1.0f, 179.0f)), a, n, f);
}

float Camera::aspect() const {
  glm::ivec2 s = ScreenSize();
  float w = s.x * rect.z, h = s.y * rect.w;
  return h > 0 ? w / h : 1.0f;
}

Ray Camera::RayThroughPixel(const glm::vec2& pixel) const {
  glm::ivec2 s = ScreenSize();
  glm::vec2 origin(rect.x * s.x, rect.y * s.y), size(rect.z * s.x, rect.w * s.y);
  glm::vec2 ndc = (pixel - origin) / glm::max(size, glm::vec2(1.0f)) * 2.0f - 1.0f;
  glm::mat4 inv = glm::inverse(projectionMatrix(aspect()) * viewMatrix());
  glm::vec4 a = inv * glm::vec4(ndc, -1.0f, 1.0f), b = inv * glm::vec4(ndc, 1.0f, 1.0f);
  glm::vec3 pa = glm::vec3(a) / a.w, pb = glm::vec3(b) / b.w;
  return Ray{pa, glm::normalize(pb - pa)};
}

glm::vec3 Camera::WorldToPixel(const glm::vec3& world) const {
  glm::ivec2 s = ScreenSize();
  glm::vec4 clip = projectionMatrix(aspect()) * viewMatrix() * glm::vec4(world, 1.0f);
  glm::vec3 view = glm::vec3(viewMatrix() * glm::vec4(world, 1.0f));
  if (std::abs(clip.w) < 1e-9f) clip.w = 1e-9f;
  glm::vec2 ndc = glm::vec2(clip) / clip.w;
  glm::vec2 origin(rect.x * s.x, rect.y * s.y), size(rect.z * s.x, rect.w * s.y);
  glm::vec2 px = origin + (ndc * 0.5f + 0.5f) * size;
  return {px, -view.z};
}

glm::vec3 Camera::PixelToWorld(const glm::vec3& pixel) const {
  Ray r = RayThroughPixel(glm::vec2(pixel));
  // Distance measured along the view axis, as WorldToPixel gives it.
  float cosA = glm::dot(r.direction, transform().forward());
  if (orthographic) {
    return r.origin + r.direction * (pixel.z - nearDistance);
  }
  glm::vec3 camPos = transform().position();
  return camPos + r.direction * (pixel.z / std::max(cosA, 1e-6f));
}

Camera* Camera::Primary() {
  for (Camera* c : RenderList<Camera>::Items()) {
    if (c->IsInEffect() && c->gameObject().HasTag("MainCamera")) return c;
  }
  return nullptr;
}

std::vector<Camera*> Camera::All() {
  std::vector<Camera*> out;
  for (Camera* c : RenderList<Camera>::Items()) {
    if (c->IsAlive() && c->IsInEffect()) out.push_back(c);
  }
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

Camera* Camera::current() {
  Camera* best = nullptr;
  for (Camera* c : All()) {
    bool full = c->rect.x <= 0 && c->rect.y <= 0 && c->rect.z >= 1 && c->rect.w >= 1;
    if (full) best = c;
  }
  if (!best) {
    auto all = All();
    if (!all.empty()) best = all.back();
  }
  return best;
}

}  // namespace lark
