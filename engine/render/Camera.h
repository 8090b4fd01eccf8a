#pragma once
// A viewpoint. The enabled camera on an active object with the highest depth draws the
// world over the whole screen (cameras with a smaller screen rectangle draw on top of it
// in depth order). Distances in world units, angles in degrees.
//
//   auto& cam = scene.CreateObject("Main Camera").AddComponent<lark::Camera>();
//   cam.gameObject().tag = "MainCamera";
//   cam.verticalFov = 55; cam.farDistance = 800;
//   cam.transform().SetPosition({0, 20, 60}); cam.transform().LookAt({0, 0, 0});
#include <vector>

#include "core/Attributes.h"
#include "core/Component.h"
#include "core/Notification.h"
#include "render/Bounds.h"

namespace lark {

enum class CameraClear { Skybox, SolidColor, DepthOnly, Nothing };

class Camera : public Component {
  LARK_CLASS(Camera)
 public:
  float verticalFov = 60.0f;  // vertical, degrees
  float nearDistance = 0.3f;
  float farDistance = 1000.0f;  // nothing beyond is drawn
  float depth = 0.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view height, world units
  glm::vec4 rect{0, 0, 1, 1};     // x, y, width, height as fractions of the screen from bottom-left
  CameraClear clearMode = CameraClear::Skybox;
  glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};  // sRGB, for SolidColor
  unsigned drawnLayers = ~0u;                            // bit n set: objects on layer n are drawn

  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix(float aspect) const;
  // Aspect of the camera's rectangle on the current screen.
  float aspect() const;
  // A ray from the camera through a screen point (pixels from the bottom-left).
  Ray RayThroughPixel(const glm::vec2& pixel) const;
  // Screen pixel (from the bottom-left) and distance in front of the camera (z).
  glm::vec3 WorldToPixel(const glm::vec3& world) const;
  // A world point at `pixel.z` world units in front of the camera.
  glm::vec3 PixelToWorld(const glm::vec3& pixel) const;

  // The first enabled camera tagged "MainCamera", else nullptr.
  static Camera* Primary();
  // Enabled cameras on active objects, lowest depth first.
  static std::vector<Camera*> All();
  // The camera that draws the world now: the highest depth among the full-screen ones.
  static Camera* current();

  // Raised with a camera each time it is switched on (a camera change in the game switches
  // the new view's camera on), for what must react to a new viewpoint at once.
  static inline Notification<Camera&> switchedOn;

  void OnEnable() override;
  void OnDisable() override;
  ~Camera() override;
};

// Current screen size in pixels (the window's drawable size, or the headless screen size).
glm::ivec2 ScreenSize();

}  // namespace lark
