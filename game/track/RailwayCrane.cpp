/*
 * Moves crates between a railway car and the ground in alternating loading and unloading phases.
 * RotateCrane only picks the side to swing to; Update turns the arm and, at either end of the
 * swing, calls PickUp or Release. Load gives the direction, CrateCount the crates on the car,
 * cargo the crate being handled, and Pause holds back handling after a change of phase. BindCrate
 * fixes a loaded crate in its slot shortly after release. OnInterface and OnDisable trade the
 * crane button against the track switch buttons.
 */
#include "track/RailwayCrane.h"

#include <cmath>
#include <limits>

#include "consist/CarController.h"
#include "core/Log.h"
#include "core/Runtime.h"
#include "core/Scene.h"
#include "core/Time.h"
#include "foundation/SceneContract.h"
#include "input/Input.h"
#include "physics/RigidBody.h"
#include "track/ConnectionController.h"

namespace larkspur {

namespace {

constexpr float kRest = -20.0f;  // degrees: the arm over the train
// The CarIndex of the set for which the crane button is offered.
constexpr int kCraneSet = 30;

// A crate is held (on the hook or on the train) while its body is kinematic without gravity,
// and free while it falls.
void SetHeld(lark::GameObject& crate, bool held) {
  auto* body = crate.FindComponent<lark::RigidBody>();
  // A crate without a body gets one here, so any tagged object can be handled.
  if (!body) body = &crate.AddComponent<lark::RigidBody>();
  body->SetKinematic(held);
  body->SetUseGravity(!held);
  if (held) {
    // Clears what motion is left from a fall, so that a caught crate starts at rest.
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
  }
}

// A crate without a body counts as free.
bool IsHeld(const lark::GameObject& crate) {
  auto* body = crate.FindComponent<lark::RigidBody>();
  return body && body->isKinematic() && !body->useGravity();
}

void ShowObject(const lark::Ref<lark::GameObject>& o, bool shown) {
  if (o) o->SetActiveFlag(shown);
}

}  // namespace

void RailwayCrane::RotateCrane() {
  craneAction = true;
  // Flips the target side even in mid-swing; Update then turns the arm back from where it is.
  craneRotateOut = !craneRotateOut;
}

void RailwayCrane::CaptureController() {
  if (lark::Input::Axis(axes::Horizontal3) > 0.5f) RotateCrane();
}

lark::Routine RailwayCrane::SlowCaptureController() {
  // Set before the wait so that Update starts no second routine. The stick is therefore read at
  // most about ten times a second, not every frame.
  ControllerWaiting = true;
  co_await lark::Wait(0.1f);
  ControllerWaiting = false;
  CaptureController();
}

void RailwayCrane::CleanupCargoCrates() {
  lark::Guarded("Exception found in RailwayCrane ", [&] {
    if (craneHook) {
      // Works on a copy of the list, because detaching a child changes the hook's children.
      std::vector<lark::Transform*> held = craneHook->transform.children();
      for (lark::Transform* child : held) child->SetParent(nullptr);
    }
    // Removes every tagged crate in the scene, whether on the hook, on the car or on the ground.
    for (lark::GameObject* crate : lark::FindAllTagged(tags::TrainCargo)) lark::Destroy(*crate);
    cargo = nullptr;
  });
}

lark::GameObject* RailwayCrane::GetClosestCargo(const std::vector<lark::GameObject*>& crates) {
  lark::GameObject* closest = nullptr;
  lark::Guarded("Exception in RailwayController.GetClosestCargo() ", [&] {
    if (crates.empty()) return;
    if (!craneHook) throw lark::MissingReferenceError("RailwayCrane has no craneHook");
    const glm::vec3 hook = craneHook->transform.position();
    float best = std::numeric_limits<float>::max();
    for (lark::GameObject* crate : crates) {
      // While loading, held crates are those already on the car and are passed over. While
      // unloading they are the very ones wanted, so none is skipped.
      if (!crate || (Load && IsHeld(*crate))) continue;
      float d = glm::length(crate->transform.position() - hook);
      if (d < best) {
        best = d;
        closest = crate;
      }
    }
    // When every crate was skipped the first one is taken, so a non-empty list still gives a
    // crate.
    if (!closest) closest = crates.front();
  });
  return closest;
}

// Falls back to the object that the crane is mounted on when no container is assigned.
lark::GameObject* RailwayCrane::Container() const {
  if (craneContainer) return craneContainer.Get();
  if (crane && crane->transform.parent()) return &crane->transform.parent()->gameObject();
  return nullptr;
}

void RailwayCrane::PickUp() {
  std::vector<lark::GameObject*> crates = lark::FindAllTagged(tags::TrainCargo);
  lark::GameObject* crate = nullptr;
  // Loading makes new crates until CrateCountMax tagged ones exist, then reuses those lying about.
  // With a maximum of 4, three crates lead to a fourth being made, and four lead to the closest
  // free one being taken.
  if (Load && static_cast<std::int32_t>(crates.size()) < CrateCountMax) {
    if (!CrateTemplate) throw lark::MissingReferenceError("RailwayCrane has no CrateTemplate");
    crate = &lark::CreateFromTemplate(*CrateTemplate);
    crate->tag = tags::TrainCargo;
  } else {
    crate = GetClosestCargo(crates);
  }
  if (!crate) return;
  if (!craneHook) throw lark::MissingReferenceError("RailwayCrane has no craneHook");
  crate->transform.SetParent(&craneHook->transform, true);
  crate->transform.SetPositionAndRotation(craneHook->transform.position(), craneHook->transform.rotation());
  // Being kinematic, the crate hangs from the hook and swings with it instead of falling.
  SetHeld(*crate, true);
  cargo = *crate;
  craneAction = false;
}

// Needs a cargo, which Update checks first. Once the crate is free IsHeld turns false, so Update
// does not release it a second time while BindCrate is still waiting.
void RailwayCrane::Release() {
  cargo->transform.SetParent(nullptr, true);
  SetHeld(*cargo, false);
}

lark::Routine RailwayCrane::BindCrate() {
  co_await lark::Wait(0.2f);
  lark::Guarded("Exception found in RailwayCrane ", [&] {
    // CleanupCargoCrates may have removed the crate during the wait.
    if (!cargo) return;
    lark::GameObject* container = Container();
    if (!container) throw lark::MissingReferenceError("RailwayCrane has no craneContainer");
    lark::GameObject& crate = *cargo;
    crate.transform.SetParent(&container->transform, true);
    // CrateCount already includes this crate: the first goes to slot 0, the third to slot 2 at
    // ContainerSlot plus two steps. The limits keep the slot between 0 and CrateCountMax - 1.
    const int slot = std::max(0, std::min(CrateCount, CrateCountMax) - 1);
    crate.transform.SetLocalPosition(ContainerSlot + ContainerSlotStep * static_cast<float>(slot));
    crate.transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
    SetHeld(crate, true);
    // Only now can Update pick up the next crate.
    cargo = nullptr;
  });
}

void RailwayCrane::Start() {
  // A changed set of cars starts without crates left over from the previous one.
  CarController::OnChangedCars.Add(*this, [this] { CleanupCargoCrates(); });
}

void RailwayCrane::Update() {
  lark::Guarded("", [&] {
    if (CraneButton && CraneButton->IsActiveInTree() && !ControllerWaiting) StartRoutine(SlowCaptureController());

    if (Load && CrateCount >= CrateCountMax) {
      Load = false;
      // With the arm still over the car, unloading would otherwise lift the crate just laid down.
      // Handling resumes only after an outward swing.
      Pause = true;
    } else if (!Load && CrateCount <= 0) {
      Load = true;
      // The arm is at its outer end here, so it has to swing in and out again before the first
      // crate of the new phase is picked up.
      Pause = true;
    }

    if (Load && !Pause && (rot >= rotMaxCrane || rot <= 0.0f)) {
      if (!cargo && rot >= rotMaxCrane) {
        PickUp();
      } else if (rot <= kRest + 1.0f && cargo && IsHeld(*cargo)) {
        // Reached from -19 degrees downward, one degree before the rest position.
        Release();
        StartRoutine(BindCrate());
        // BindCrate waits before it reads the count, so it sees the value after this increment.
        ++CrateCount;
        TrainController::Score += 1.0f;
      }
    } else if (!Load && !Pause && (rot >= rotMaxCrane || rot <= kRest)) {
      // The enclosing test has already narrowed the angle to one of the two ends; this only tells
      // the car side from the outer side.
      if (!cargo && rot <= 0.0f) {
        PickUp();
      } else if (rot >= rotMaxCrane && cargo && IsHeld(*cargo)) {
        Release();
        // An unloaded crate is left to fall and is not bound anywhere, so the hook is free at
        // once.
        cargo = nullptr;
        --CrateCount;
        TrainController::Score += 1.0f;
      }
    }

    // The arm slews about the crane's own up axis; positive angles swing it out to the left
    // of the car.
    const float step = rotSpeedCrane * lark::Time::FrameTime();
    // The last step may pass the limit: with a limit of 90 and a step of 1, 89.5 becomes 90.5. The
    // tests for the ends therefore use >= and <= and not equality.
    if (craneRotateOut && rot < rotMaxCrane) {
      if (crane) crane->transform.Rotate({0.0f, -step, 0.0f});
      rot += step;
      // Only an outward swing ends the pause; swinging in leaves it set.
      Pause = false;
    } else if (!craneRotateOut && rot > kRest) {
      if (crane) crane->transform.Rotate({0.0f, step, 0.0f});
      rot -= step;
    }
  });
}

void RailwayCrane::OnInterface() {
  lark::Guarded("Exception found in RailwayCrane ", [&] {
    if (!Engine) return;
    // The cast drops the fraction, so any speed between -1 and 1 counts as standing.
    const bool standing = static_cast<int>(Engine->CurrentSpeed) == 0;
    const bool craneSet = Engine->MyCarController && Engine->MyCarController->CarIndex == kCraneSet;
    if (!standing || !craneSet) {
      ShowObject(CraneButton, false);
      // The switch buttons return only in levels that have a track switch; elsewhere they are left
      // as they are.
      if (ConnectionController::IsSwitchableLevel(Engine->gameObject().scene()->name())) {
        ShowObject(ToggleTrackButton, true);
        ShowObject(ToggleTrackButtonBack, true);
      }
    } else {
      // The switch buttons give way to the crane button, so the two kinds are not offered
      // together.
      ShowObject(ToggleTrackButton, false);
      ShowObject(ToggleTrackButtonBack, false);
      ShowObject(CraneButton, true);
    }
  });
}

void RailwayCrane::OnDisable() {
  // Switched off when the set has no crane: the switch buttons come back where the level
  // has them.
  if (!Engine || !Engine->gameObject().scene()) return;
  if (ConnectionController::IsSwitchableLevel(Engine->gameObject().scene()->name())) {
    ShowObject(ToggleTrackButton, true);
    ShowObject(ToggleTrackButtonBack, true);
  }
}

void RailwayCrane::Describe(lark::ClassBuilder<RailwayCrane>& c) {
  c.Field("craneRotateOut", &RailwayCrane::craneRotateOut);
  c.Field("craneAction", &RailwayCrane::craneAction);
  c.Field("rot", &RailwayCrane::rot);
  c.Field("rotMaxCrane", &RailwayCrane::rotMaxCrane);
  c.Field("rotSpeedCrane", &RailwayCrane::rotSpeedCrane);
  c.Field("crane", &RailwayCrane::crane);
  c.Field("cargo", &RailwayCrane::cargo);
  c.Field("craneHook", &RailwayCrane::craneHook);
  c.Field("craneContainer", &RailwayCrane::craneContainer);
  c.Field("CrateTemplate", &RailwayCrane::CrateTemplate);
  c.Field("CrateCount", &RailwayCrane::CrateCount);
  c.Field("CrateCountMax", &RailwayCrane::CrateCountMax);
  c.Field("Load", &RailwayCrane::Load);
  c.Field("Pause", &RailwayCrane::Pause);
  c.Field("Engine", &RailwayCrane::Engine);
  c.Field("ToggleTrackButton", &RailwayCrane::ToggleTrackButton);
  c.Field("ToggleTrackButtonBack", &RailwayCrane::ToggleTrackButtonBack);
  c.Field("CraneButton", &RailwayCrane::CraneButton);
  c.Field("ControllerWaiting", &RailwayCrane::ControllerWaiting);
  c.Field("ContainerSlot", &RailwayCrane::ContainerSlot);
  c.Field("ContainerSlotStep", &RailwayCrane::ContainerSlotStep);
  c.Op("RotateCrane", &RailwayCrane::RotateCrane);
  c.Op("CaptureController", &RailwayCrane::CaptureController);
  c.Op("CleanupCargoCrates", &RailwayCrane::CleanupCargoCrates);
}

}  // namespace larkspur
