// Presses on scene objects through a ray from the pointer (see Picking.h).
#include "physics/Picking.h"

#include <memory>
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Log.h"
#include "core/Runtime.h"
#include "input/Input.h"
#include "physics/Physics.h"
#include "physics/PressListener.h"

namespace lark {
namespace {

constexpr int kMousePointer = -1;

struct PickingState {
  Picking::PointerRayProvider provider;
  std::weak_ptr<int> hooks;  // alive while the current runtime's beforeFrame holds the token
  Ref<GameObject> pressed;
  int pointer = kMousePointer;  // the mouse, or the finger that pressed
  bool pressing = false;
  glm::vec2 position{0.0f};  // of the pressing pointer when it was last told
  std::uint32_t layers = kAllLayers;
};

PickingState& PS() {
  static PickingState s;
  return s;
}

enum class PressEvent { Press, Release, Drag };

const char* EventName(PressEvent e) {
  return e == PressEvent::Press ? ".OnPressed" : e == PressEvent::Release ? ".OnReleased" : ".OnDragged";
}

void TellListeners(GameObject& obj, PressEvent event) {
  std::vector<Ref<Component>> comps;
  for (auto& c : obj.components()) comps.emplace_back(c.get());
  const std::string path = obj.Path();
  for (auto& ref : comps) {
    Component* c = ref.Get();
    if (!c || !c->IsInEffect()) continue;
    auto* listener = dynamic_cast<PressListener*>(c);
    if (!listener) continue;
    try {
      if (event == PressEvent::Press)
        listener->OnPressed();
      else if (event == PressEvent::Release)
        listener->OnReleased();
      else
        listener->OnDragged();
    } catch (...) {
      Log::Error("Exception in " + (ref ? ref->TypeName() : std::string("component")) + EventName(event) + " on '" +
                 path + "': " + ExceptionMessage(std::current_exception()));
    }
  }
}

// The pointer that went down this frame: the primary mouse button first, else the first new touch.
bool PointerWentDown(int& pointer, glm::vec2& position) {
  if (Input::MouseButtonWentDown(0)) {
    pointer = kMousePointer;
    position = Input::PointerPosition();
    return true;
  }
  for (const Touch& t : Input::touches()) {
    if (t.stage != TouchStage::Down) continue;
    pointer = t.finger;
    position = t.position;
    return true;
  }
  return false;
}

bool PointerWentUp(int pointer) {
  if (pointer == kMousePointer) return Input::MouseButtonWentUp(0) || !Input::IsMouseButtonHeld(0);
  for (const Touch& t : Input::touches()) {
    if (t.finger == pointer) return t.stage == TouchStage::Up || t.stage == TouchStage::Cancelled;
  }
  return true;  // the finger is gone
}

// Where a pointer is now; nothing when its finger has gone.
std::optional<glm::vec2> PointerNow(int pointer) {
  if (pointer == kMousePointer) return Input::PointerPosition();
  for (const Touch& t : Input::touches())
    if (t.finger == pointer) return t.position;
  return std::nullopt;
}

}  // namespace

void Picking::SetPointerRayProvider(PointerRayProvider provider) { PS().provider = std::move(provider); }

void Picking::Attach() {
  PickingState& s = PS();
  if (!s.hooks.expired()) return;
  auto token = std::make_shared<int>(0);
  s.hooks = token;
  s.pressed.Reset();
  s.pressing = false;
  Runtime::Get().beforeFrame.Add([token] { Picking::RunFrame(); });
}

Ref<GameObject> Picking::pressedObject() { return PS().pressed; }

glm::vec2 Picking::pointerPosition() {
  const PickingState& s = PS();
  if (!s.pressing) return Input::PointerPosition();
  return PointerNow(s.pointer).value_or(s.position);
}

void Picking::SetPressLayers(std::uint32_t layers) { PS().layers = layers; }

std::uint32_t Picking::pressLayers() { return PS().layers; }

std::optional<Ray> Picking::PointerRay(const glm::vec2& pointer) {
  PickingState& s = PS();
  if (!s.provider) return std::nullopt;
  std::optional<Ray> ray;
  Guarded("Error while aiming from the pointer: ", [&] { ray = s.provider(pointer); });
  return ray;
}

std::optional<RayHit> Picking::PointerHit(const glm::vec2& pointer, float maxDistance, std::uint32_t layers) {
  const std::optional<Ray> ray = PointerRay(pointer);
  if (!ray) return std::nullopt;
  return Physics::Raycast(*ray, maxDistance, layers, TriggerQuery::Ignore);
}

void Picking::RunFrame() {
  PickingState& s = PS();
  int pointer = kMousePointer;
  glm::vec2 position{0.0f};
  if (!s.pressing && PointerWentDown(pointer, position) && !Input::pointerOverInterface() && s.provider) {
    std::optional<Ray> ray;
    Guarded("Error while finding the pressed object: ", [&] { ray = s.provider(position); });
    const std::optional<RayHit> hit =
        ray ? Physics::Raycast(*ray, Physics::kMaxRayDistance, s.layers, TriggerQuery::Ignore) : std::nullopt;
    if (hit && hit->collider) {
      s.pressing = true;
      s.pointer = pointer;
      s.pressed = Ref<GameObject>(hit->gameObject());
      s.position = position;
      TellListeners(hit->gameObject(), PressEvent::Press);
    }
  } else if (s.pressing && !PointerWentUp(s.pointer)) {
    // Held: a pointer that moved drags the pressed object.
    const std::optional<glm::vec2> now = PointerNow(s.pointer);
    if (now && *now != s.position) {
      s.position = *now;
      if (GameObject* obj = s.pressed.Get()) TellListeners(*obj, PressEvent::Drag);
    }
  }
  if (s.pressing && PointerWentUp(s.pointer)) {
    s.pressing = false;
    Ref<GameObject> released = s.pressed;
    s.pressed.Reset();
    if (GameObject* obj = released.Get()) TellListeners(*obj, PressEvent::Release);
  }
}

}  // namespace lark
