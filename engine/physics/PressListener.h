#pragma once
// Components that want to hear the player pressing on their object derive from this as well
// as from Component. A click or touch that does not land on an interface widget casts a ray
// from the pointer (see Picking.h); the enabled listeners on the nearest collider's object hear
// OnPressed, and the same object's listeners hear OnReleased when that pointer lets go, wherever
// it is then. While the pointer stays down, each frame in which it has moved the same object's
// listeners hear OnDragged (before that frame's Update; the pointer's new position is
// Picking::pointerPosition()). All arrive at the start of the frame, before any Update.
namespace lark {

class PressListener {
 public:
  virtual ~PressListener() = default;
  virtual void OnPressed() {}
  virtual void OnReleased() {}
  virtual void OnDragged() {}
};

}  // namespace lark
