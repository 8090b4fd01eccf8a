#pragma once
// Presses on scene objects: at the start of every frame (before the physics steps and every
// Update) a primary mouse button or a finger that went down over no interface widget casts a
// ray from the pointer and tells the PressListener components on the nearest collider's object
// (on the press layers, every layer unless set; trigger volumes are passed through, so a zone round the train never
// takes a press meant for something inside it); when that pointer lets go the same object hears the release, and while
// it is held and moving, a drag each frame. The mouse takes precedence over a touch that begins in the same frame.
//
// The ray comes from a hook the layer that knows the cameras fills (kept across runtime
// resets): the ray through a pointer position (pixels from the window's bottom-left), or
// nothing when no camera looks at the world. Without a hook nothing is pressed.
#include <cstdint>
#include <functional>
#include <optional>

#include <glm/glm.hpp>

#include "core/GameObject.h"
#include "core/Ray.h"
#include "physics/Physics.h"

namespace lark {

class Picking {
 public:
  using PointerRayProvider = std::function<std::optional<Ray>(const glm::vec2& pointer)>;
  static void SetPointerRayProvider(PointerRayProvider provider);

  // Hooks the current runtime's frame (idempotent; again after Runtime::Reset). The physics
  // world does it when it is made, so a scene with a collider always listens.
  static void Attach();

  // The object a pointer is pressing now (absent when none, or once it is destroyed).
  static Ref<GameObject> pressedObject();
  // Where the pressing pointer is now (pixels from the bottom-left; the mouse when none presses).
  static glm::vec2 pointerPosition();

  // The layers a press looks for colliders on (every layer until set; kept across resets).
  static void SetPressLayers(std::uint32_t layers);
  static std::uint32_t pressLayers();

  // The ray through a pointer position from the hook, and the nearest collider it meets on the
  // given layers within maxDistance (trigger volumes passed through): for callers that aim
  // from the pointer themselves (placing an item on the ground, painting the terrain).
  static std::optional<Ray> PointerRay(const glm::vec2& pointer);
  static std::optional<RayHit> PointerHit(const glm::vec2& pointer, float maxDistance, std::uint32_t layers);

  // One frame's pointer work; Attach() runs it on the runtime's beforeFrame.
  static void RunFrame();
};

}  // namespace lark
