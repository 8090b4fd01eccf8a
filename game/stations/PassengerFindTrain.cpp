/*
 * Walks a platform passenger to a car door and removes it on arrival. Start hides the figure,
 * takes the train and turns towards the nearest door blocker. Update shows the figure after its
 * first ground contact, turns it once more and moves it only while the train stands with its doors
 * open. These turns alone set the heading, and the walk simply follows the object's forward
 * direction. WanderingAI shares the mesh helpers defined here.
 */
#include "stations/PassengerFindTrain.h"

#include <cmath>

#include "core/Log.h"
#include "core/Runtime.h"
#include "foundation/SceneContract.h"

namespace larkspur {

std::int32_t PassengerFindTrain::Boarded = 0;

// Forward is -Z at zero yaw, hence the two minus signs: a target along -X gives atan2(1, 0), a yaw
// of 90 degrees. A target within 0.0001 units in the plane gives no usable direction, so the old
// rotation stays.
void FaceInGroundPlane(lark::Transform& t, const glm::vec3& target) {
  glm::vec3 d = target - t.position();
  d.y = 0.0f;
  if (glm::dot(d, d) < 1e-8f) return;
  t.SetEulerAngles({0.0f, glm::degrees(std::atan2(-d.x, -d.z)), 0.0f});
}

lark::GameObject* NearestTagged(const char* tag, const glm::vec3& from) {
  lark::GameObject* best = nullptr;
  float bestDistance = 0.0f;
  for (lark::GameObject* g : lark::FindAllTagged(tag)) {
    const float d = glm::distance(g->transform.position(), from);
    if (!best || d < bestDistance) {
      best = g;
      bestDistance = d;
    }
  }
  return best;
}

void ShowFigure(const std::vector<lark::Ref<lark::SkinnedMeshRenderer>>& meshes, bool shown) {
  for (const auto& m : meshes) {
    // Only a change of state reaches the renderer, which lets Update call this on every frame.
    if (m && m->enabled() != shown) m->SetEnabled(shown);
  }
}

std::vector<lark::Ref<lark::SkinnedMeshRenderer>> FigureMeshes(lark::GameObject& passenger) {
  std::vector<lark::Ref<lark::SkinnedMeshRenderer>> found;
  for (auto* r : passenger.FindAllInTree<lark::SkinnedMeshRenderer>(lark::Inactive::Include)) found.emplace_back(r);
  return found;
}

// DoorTarget must be set; both callers check it first.
void PassengerFindTrain::FaceTarget() { FaceInGroundPlane(transform(), DoorTarget->transform.position()); }

void PassengerFindTrain::Start() {
  lark::Guarded("Exception in PassengerFindTrain Start ", [&] {
    controller = gameObject().FindComponent<lark::CharacterBody>();
    if (lark::GameObject* player = lark::FindTagged(tags::Player)) MyTrain = player->FindComponent<TrainController>();
    if (!MyAnimation) MyAnimation = gameObject().FindInTree<lark::Animation>();
    MyRenderers = FigureMeshes(gameObject());
    if (lark::GameObject* door = NearestTagged(tags::DoorBlocker, transform().position())) {
      DoorTarget = door;
      FaceTarget();
    }
    ShowFigure(MyRenderers, false);
  });
}

void PassengerFindTrain::Update() {
  lark::Guarded("Exception in PassengerFindTrain Update ", [&] {
    // Latches: a later loss of ground contact does not hide the figure again.
    if (controller && controller->isGrounded()) groundHit = true;
    if (groundHit) {
      ShowFigure(MyRenderers, true);
      if (DoorTarget && !turned) {
        FaceTarget();
        turned = true;
      }
    }
    // Truncation treats speeds between -1 and 1 as standing, so 0.9 still boards and 1.0 does not.
    const bool boardingOpen = MyTrain && std::trunc(MyTrain->CurrentSpeed) == 0.0f && MyTrain->DoorOpen;
    if (!boardingOpen) {
      // Standing: only gravity moves it, and it stops walking on the spot.
      if (controller) controller->SimpleMove(glm::vec3(0.0f));
      if (MyAnimation) {
        if (MyAnimation->state("Idle"))
          MyAnimation->Play("Idle");
        else if (MyAnimation->isPlaying())
          MyAnimation->Stop();
      }
    } else {
      // Covers a Start that found no blocker. The tags are tried in order of preference, and the
      // turn towards a late target follows in the next Update because `turned` is still false.
      if (!DoorTarget) {
        const glm::vec3 here = transform().position();
        lark::GameObject* target = NearestTagged(tags::DoorBlocker, here);
        if (!target) target = NearestTagged(tags::Door, here);
        if (!target) target = NearestTagged(tags::SpawnPoint, here);
        DoorTarget = target;
      }
      if (DoorTarget && DoorTarget->IsActiveInTree()) {
        if (!disableWalking) {
          if (controller) controller->SimpleMove(transform().forward() * speed);
          if (MyAnimation) MyAnimation->Play("NewPassengerWalk");
        }
        // Height counts in this distance too. The test also runs with disableWalking set, so a
        // passenger already within reach still boards.
        if (glm::distance(transform().position(), DoorTarget->transform.position()) < kBoardingReach) {
          ++Boarded;
          lark::Runtime::Get().Destroy(gameObject());
        }
      }
    }
    // Keeps the figure upright: pitch and roll are dropped, yaw stays.
    const glm::vec3 e = transform().eulerAngles();
    transform().SetEulerAngles({0.0f, e.y, 0.0f});
  });
}

void PassengerFindTrain::Describe(lark::ClassBuilder<PassengerFindTrain>& c) {
  c.Field("speed", &PassengerFindTrain::speed);
  c.Field("controller", &PassengerFindTrain::controller);
  c.Field("DoorTarget", &PassengerFindTrain::DoorTarget);
  c.Field("MyTrain", &PassengerFindTrain::MyTrain);
  c.Field("MyAnimation", &PassengerFindTrain::MyAnimation);
  c.Field("MyRenderers", &PassengerFindTrain::MyRenderers);
  c.Field("disableWalking", &PassengerFindTrain::disableWalking);
  c.Field("groundHit", &PassengerFindTrain::groundHit);
  c.Field("turned", &PassengerFindTrain::turned);
  c.Static("Boarded", &PassengerFindTrain::Boarded);
}

}  // namespace larkspur
