#pragma once
// Small behaviours that make scenery move.
#include "core/Attributes.h"
#include "physics/TriggerListener.h"

namespace larkspur {

// A mill wheel: turns about its own z axis at 50 degrees a second, the angle written as the
// local z rotation every frame (starting at 0).
class Muehlenrad : public lark::Component {
  LARK_CLASS(Muehlenrad)
 public:
  float Angle = 0.0f;  // degrees
  void Update() override;
};

// Turns its object about the world's vertical axis at 10 degrees a second.
class SlowlyRotate : public lark::Component {
  LARK_CLASS(SlowlyRotate)
 public:
  void Update() override;
};

// Moves its object by +6.5 along x and +7 along z when the scene starts.
class FlagOffset : public lark::Component {
  LARK_CLASS(FlagOffset)
 public:
  void Start() override;
};

// Destroys every object that enters its trigger volume.
class ObjectRemover : public lark::Component, public lark::TriggerListener {
  LARK_CLASS(ObjectRemover)
 public:
  void OnTriggerEnter(lark::Collider& other) override;
};

// Slows game time to 0.2 of normal while enabled, and back to normal when disabled.
class BulletTime : public lark::Component {
  LARK_CLASS(BulletTime)
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace larkspur
