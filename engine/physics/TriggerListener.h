#pragma once
// Components that want to hear about trigger volumes derive from this as well as from
// Component. A collider entering or leaving a trigger is reported to the enabled listeners on
// the trigger's object (with the entering collider) and on the entering collider's object and
// its body's object (with the trigger). Notices arrive after the physics step that found them.
namespace lark {

class Collider;

class TriggerListener {
 public:
  virtual ~TriggerListener() = default;
  virtual void OnTriggerEnter(Collider& other) { (void)other; }
  virtual void OnTriggerExit(Collider& other) { (void)other; }
};

}  // namespace lark
