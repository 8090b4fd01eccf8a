#pragma once
// A boarding passenger: walks on its own body to the nearest open car door and is gone once
// it stands within reach of it. It waits, standing, while the train moves or the doors are
// shut, and stays hidden until its body has first touched the ground.
#include <cstdint>
#include <vector>

#include "anim/Animation.h"
#include "core/Attributes.h"
#include "core/GameObject.h"
#include "physics/CharacterBody.h"
#include "render/SkinnedMeshRenderer.h"
#include "train/TrainController.h"

namespace larkspur {

class PassengerFindTrain : public lark::Component {
  LARK_CLASS(PassengerFindTrain)
 public:
  float speed = 5.0f;  // world units per second
  lark::Ref<lark::CharacterBody> controller;
  lark::Ref<lark::GameObject> DoorTarget;  // the door walked to
  lark::Ref<TrainController> MyTrain;
  lark::Ref<lark::Animation> MyAnimation;
  std::vector<lark::Ref<lark::SkinnedMeshRenderer>> MyRenderers;
  bool disableWalking = false;
  bool groundHit = false;
  bool turned = false;

  // Passengers that reached a door since the game was launched.
  static std::int32_t Boarded;
  // Within this distance of its door a passenger has boarded (world units).
  static constexpr float kBoardingReach = 1.9f;

  void Start() override;
  void Update() override;

 private:
  void FaceTarget();
};

// Turns an object about the vertical only, so its forward points at `target` in the ground plane.
void FaceInGroundPlane(lark::Transform& t, const glm::vec3& target);
// The object with `tag` nearest to `from` (the first found wins a tie), or nullptr.
lark::GameObject* NearestTagged(const char* tag, const glm::vec3& from);
// Shows or hides a list of figure meshes.
void ShowFigure(const std::vector<lark::Ref<lark::SkinnedMeshRenderer>>& meshes, bool shown);
// The figure meshes of a passenger, its own and its parts'.
std::vector<lark::Ref<lark::SkinnedMeshRenderer>> FigureMeshes(lark::GameObject& passenger);

}  // namespace larkspur
