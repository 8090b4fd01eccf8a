#pragma once
// Base of every behaviour attached to a scene object.
//
// Hooks, and when the runtime calls them:
//   Awake        once, when the component first exists on an active object (for a scene:
//                after the whole scene is built, before any Start in it)
//   OnEnable     each time it becomes enabled on an active object (after Awake)
//   Start        once, just before its first Update
//   FixedUpdate  every physics step (fixed 0.02 s by default)
//   Update       every frame
//   OnInterface  every interface redraw, after the world is rendered
//   OnDisable    each time it stops being enabled and active
//   OnDestroy    once, when it or its object is destroyed
// Frame order: input -> main-thread queue -> physics steps -> Start of new components ->
// Update -> timed routines -> render -> interface redraw -> deferred destruction -> scene switch.
#include <string>

#include "core/Object.h"
#include "core/Routine.h"

namespace lark {

class GameObject;
class Transform;
struct ClassInfo;

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const std::string& name() const;
  const std::string& tag() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool e);
  bool IsInEffect() const;

  // Runs a routine on this component's object; it stops when the object is destroyed or
  // deactivated, or by StopAllRoutines.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // The registered class of this component (attribute registry); nullptr if unregistered.
  virtual const ClassInfo* Class() const { return nullptr; }
  std::string TypeName() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The default bodies mark the hook as not overridden, so the runtime stops calling it.
  virtual void FixedUpdate() { skipHooks_ |= kSkipFixedUpdate; }
  virtual void Update() { skipHooks_ |= kSkipUpdate; }
  virtual void OnInterface() { skipHooks_ |= kSkipInterface; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Runtime;
  friend class Scene;
  static constexpr unsigned kSkipFixedUpdate = 1, kSkipUpdate = 2, kSkipInterface = 4;
  unsigned skipHooks_ = 0;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyPending_ = false;
  bool destroyed_ = false;
  bool ownerActive_ = true;  // the owner's active-in-tree state, kept here for the frame loop
};

}  // namespace lark
