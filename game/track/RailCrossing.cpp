/*
 * RailCrossing measures the engine and the train's rear against Distance and keeps the result in
 * State, which drives the arm, the bell and the lamps. CarRailCrossingController reads State from
 * its listed crossings and halts its road vehicle near a closed one. The lamps alternate through a
 * chain of one-second Flash routines, each started by Update once the last has finished.
 */
#include "track/RailCrossing.h"

#include "anim/Animation.h"
#include "audio/AudioSource.h"
#include "core/Log.h"
#include "core/Runtime.h"
#include "foundation/SceneContract.h"

namespace larkspur {

namespace {

constexpr float kRoadVehicleReach = 30.0f;  // metres from a closed crossing at which vehicles wait

}  // namespace

void RailCrossing::Start() {
  if (lark::GameObject* player = lark::FindTagged(tags::Player)) Player = *player;
}

void RailCrossing::PlayArm(const char* clip) {
  if (!Arm) return;
  if (auto* anim = Arm->FindComponent<lark::Animation>()) anim->Play(clip);
}

void RailCrossing::Update() {
  lark::Guarded("Exception in RailCrossing: ", [&] {
    if (!Player) return;
    const glm::dvec3 here = gameObject().transform.position();
    const double d1 = glm::length(glm::dvec3(Player->transform.position()) - here);
    // Without a TrainRear the engine's distance stands in for it, and the engine alone decides.
    const double d2 = TrainRear ? glm::length(glm::dvec3(TrainRear->transform.position()) - here) : d1;
    auto* sound = gameObject().FindComponent<lark::AudioSource>();
    // One end within reach closes the crossing, but both must be beyond it to open. With Distance
    // 50, an engine at 70 and a rear at 30 keep the barrier down; exactly 50 still counts as near.
    if (!State && (Distance >= d1 || Distance >= d2)) {
      // In the log this word marks the barrier closing.
      lark::Log::Info("Raise");
      State = true;
      PlayArm(anims::RailCrossingDown);
      if (sound && sound->enabled()) sound->Play();
    } else if (State && d1 > Distance && d2 > Distance) {
      lark::Log::Info("Lower");
      State = false;
      PlayArm(anims::RailCrossingUp);
      if (sound) sound->Stop();
    }
    if (!RailLight1 || !RailLight2) return;
    if (!State) {
      // Repeated each frame while open, which also puts out a lamp lit by a Flash that was still
      // waiting when the barrier went up.
      RailLight1->SetEnabled(false);
      RailLight2->SetEnabled(false);
    } else if (!flashing) {
      // Set before the routine starts, so only one is pending at a time.
      flashing = true;
      StartRoutine(Flash());
    }
  });
}

lark::Routine RailCrossing::Flash() {
  co_await lark::Wait(1.0f);
  if (RailLight1 && RailLight2) {
    // Both lamps swap. From both dark they would both light up, and the check below then puts out
    // the first, which leaves a pair that alternates from then on.
    RailLight1->SetEnabled(!RailLight1->enabled());
    RailLight2->SetEnabled(!RailLight2->enabled());
    // Exactly one lamp is lit.
    if (RailLight1->enabled() == RailLight2->enabled()) RailLight1->SetEnabled(!RailLight1->enabled());
  }
  flashing = false;
}

void RailCrossing::Describe(lark::ClassBuilder<RailCrossing>& c) {
  c.Field("Player", &RailCrossing::Player);
  c.Field("TrainRear", &RailCrossing::TrainRear);
  c.Field("Distance", &RailCrossing::Distance);
  c.Field("State", &RailCrossing::State);
  c.Field("Arm", &RailCrossing::Arm);
  c.Field("RailLight1", &RailCrossing::RailLight1);
  c.Field("RailLight2", &RailCrossing::RailLight2);
  c.Field("flashing", &RailCrossing::flashing);
}

void CarRailCrossingController::Start() {
  if (!myWalker) myWalker = gameObject().FindComponent<lark::SplineFollower>();
  // The speed at the start is taken as the vehicle's normal speed, to which it returns after a
  // wait.
  if (myWalker) initialSpeed = myWalker->speed();
}

void CarRailCrossingController::Update() {
  lark::Guarded("Exception in CarRailCrossingController: ", [&] {
    if (!myWalker) return;
    const glm::vec3 here = gameObject().transform.position();
    bool wait = false;
    for (const auto& crossing : allCrossings) {
      if (crossing && crossing->State &&
          glm::length(crossing->gameObject().transform.position() - here) <= kRoadVehicleReach)
        wait = true;
    }
    // Written each frame, so a speed given to this follower elsewhere lasts only until the next
    // Update.
    myWalker->SetSpeed(wait ? 0.0f : initialSpeed);
  });
}

void CarRailCrossingController::Describe(lark::ClassBuilder<CarRailCrossingController>& c) {
  c.Field("allCrossings", &CarRailCrossingController::allCrossings);
  c.Field("myWalker", &CarRailCrossingController::myWalker);
  c.Field("initialSpeed", &CarRailCrossingController::initialSpeed);
}

}  // namespace larkspur
