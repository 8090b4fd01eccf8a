#pragma once
// An alighting passenger: walks straight on from where it appears, turns a quarter turn to
// its left once after 1.5 s, and stays hidden until its body has first touched the ground.
// PassengerDeSpawn removes it after its lifetime.
#include <vector>

#include "core/Attributes.h"
#include "core/GameObject.h"
#include "physics/CharacterBody.h"
#include "render/SkinnedMeshRenderer.h"

namespace larkspur {

class WanderingAI : public lark::Component {
  LARK_CLASS(WanderingAI)
 public:
  float speed = 5.0f;  // world units per second
  std::vector<lark::Ref<lark::SkinnedMeshRenderer>> MyRenderers;
  lark::Ref<lark::CharacterBody> controller;
  bool groundHit = false;

  static constexpr float kTurnAfter = 1.5f;  // seconds

  void Start() override;
  void Update() override;

 private:
  lark::Routine TurnSide();
};

// Removes its object `LifeTime` seconds after it is created.
class PassengerDeSpawn : public lark::Component {
  LARK_CLASS(PassengerDeSpawn)
 public:
  std::int32_t LifeTime = 1;  // seconds

  void Start() override;
};

// Passengers are smaller in the subway: 0.7 of their size there.
class PassengerScale : public lark::Component {
  LARK_CLASS(PassengerScale)
 public:
  bool Subway = false;

  void Start() override;
};

}  // namespace larkspur
