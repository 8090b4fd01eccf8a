#include "crash/CrashHandler.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "consist/CartSpacer.h"
#include "consist/FlexibleCarSpacer.h"
#include "consist/ShuntingController.h"
#include "consist/TrainLink.h"
#include "core/Log.h"
#include "core/Runtime.h"
#include "foundation/SceneCatalogue.h"
#include "foundation/SceneContract.h"
#include "foundation/StoredKeys.h"
#include "physics/BoxCollider.h"
#include "physics/RigidBody.h"
#include "progress/AchievementStatus.h"
#include "render/MeshRenderer.h"
#include "render/ParticleSystem.h"
#include "store/SettingsStore.h"
#include "text/Localization.h"
#include "train/EngineInfo.h"
#include "train/TrainController.h"
#include "train/TrainInfo.h"

namespace larkspur {

using lark::GameObject;
using lark::Log;

namespace {

constexpr float kCrashPush = 400.0f;            // newtons along the vehicle's forward direction
constexpr float kShuntingCarPushBack = 100.0f;  // against the engine, for every moving free yard car
constexpr float kCrashVolume = 0.9f;
constexpr float kMovingSpeed = 0.1f;        // a free yard car faster than this takes part
constexpr float kRecoverySpeed = 1.0f;      // the train rolls on at this speed
constexpr float kTrackEndMoveBack = 40.0f;  // after a buffer stop
constexpr float kCrashMoveBack = 200.0f;    // after any other crash that moves the train back
constexpr float kTooCloseToStart = 10.0f;   // a train moved back this near its track's start
constexpr float kRestartPosition = 100.0f;  // goes here instead
constexpr const char* kTenderName = "Tender";
constexpr const char* kTrackEndText = "Crashed!";
constexpr const char* kCrashMessageKey = "Crash.Message";

// Runs a stage and logs a failure at the error level, however its text begins.
void StageError(std::string_view prefix, const std::function<void()>& stage) {
  try {
    stage();
  } catch (...) {
    Log::Error(std::string(prefix) + lark::ExceptionMessage(std::current_exception()));
  }
}

// Every part of the hierarchy that shows a mesh and emits no particles gets a box around its
// mesh, once: the colliders stay after recovery.
void AddBoxColliders(GameObject& root) {
  for (lark::MeshRenderer* mesh : root.FindAllInTree<lark::MeshRenderer>(lark::Inactive::Include)) {
    GameObject& part = mesh->gameObject();
    if (part.FindComponent<lark::ParticleSystem>() || part.FindComponent<lark::BoxCollider>()) continue;
    part.AddComponent<lark::BoxCollider>();
  }
}

lark::RigidBody& GiveBody(GameObject& vehicle) {
  if (auto* body = vehicle.FindComponent<lark::RigidBody>()) return *body;
  return vehicle.AddComponent<lark::RigidBody>();
}

void RemoveBody(GameObject& vehicle) {
  if (auto* body = vehicle.FindComponent<lark::RigidBody>()) {
    body->SetEnabled(false);
    lark::Runtime::Get().Destroy(*body);
  }
}

// The track's motion of a vehicle: a freed body carries it on.
glm::vec3 TrackVelocity(const lark::SplineFollower* follower) {
  return follower ? follower->heading() * follower->speed() : glm::vec3(0.0f);
}

void FlyOff(GameObject& vehicle) {
  AddBoxColliders(vehicle);
  auto* follower = vehicle.FindComponent<lark::SplineFollower>();
  lark::RigidBody& body = GiveBody(vehicle);
  body.SetVelocity(TrackVelocity(follower));
  body.AddForce(vehicle.transform.forward() * kCrashPush);
  if (follower) follower->SetEnabled(false);
}

void PutBack(GameObject& vehicle) {
  if (auto* follower = vehicle.FindComponent<lark::SplineFollower>()) {
    follower->SetEnabled(true);
    follower->SetSpeed(kRecoverySpeed);
  }
  RemoveBody(vehicle);
}

// Moves a follower back along its spline (over the start of a loop).
void MoveBack(lark::SplineFollower& follower, float distance) {
  follower.Teleport(distance, lark::SplineDirection::Backward);
}

}  // namespace

// ------------------------------------------------------------------ rules

float CrashHandler::AngleLimit(const std::string& level) {
  struct Entry {
    const char* level;
    float limit;
  };
  static constexpr Entry kLimits[] = {
      {scenes::Metro, 9.0f},         {scenes::MountainTrail, 5.0f}, {scenes::EnglishCountry, 8.0f},
      {scenes::FarmLand, 6.0f},      {scenes::Desert, 4.0f},        {scenes::Subway, 0.6f},
      {scenes::City, 4.0f},          {scenes::AirportRun, 2.5f},    {scenes::CaliforniaCoast, 5.0f},
      {scenes::Japan, 5.0f},         {scenes::IndianScene, 3.5f},   {scenes::KidsScene, 10.0f},
      {scenes::ShuntingYard, -1.0f}, {scenes::LasVegas, 3.5f},      {scenes::PolishLevel, 8.0f},
      {scenes::Austria, 5.5f},
  };
  for (const Entry& e : kLimits) {
    if (level == e.level) return e.limit;
  }
  return 9.0f;
}

bool CrashHandler::TooFast(std::int32_t engine, float v, float t) {
  if (engine == 62) return false;  // never derails
  if (engine == 60) return v >= t;
  return v >= t - 2.0f;
}

GameObject* CrashHandler::ReferenceCar() const {
  if (Car0) return Car0.Get();
  if (!Engine || !Engine->CurrentCartSpacer) return nullptr;
  const CartSpacer& set = *Engine->CurrentCartSpacer;
  if (set.Carts.empty() || !set.Carts[0]) return nullptr;
  return &set.Carts[0]->gameObject();
}

float CrashHandler::EngineCarAngle() {
  GameObject* car = ReferenceCar();
  if (!car || !EngineFollower) return 0.0f;
  // The rotation from one to the other; its angle, the shorter way round.
  const glm::quat q =
      glm::inverse(glm::normalize(EngineFollower->transform().rotation())) * glm::normalize(car->transform.rotation());
  return glm::degrees(2.0f * std::atan2(glm::length(glm::vec3(q.x, q.y, q.z)), std::abs(q.w)));
}

bool CrashHandler::TrainCoupled() const {
  return coupleController && (coupleController->IsFrontCoupled || coupleController->IsBackCoupled);
}

// ------------------------------------------------------------------ lifecycle

void CrashHandler::Start() {
  lark::Guarded("Exception in CrashHandler Start: ", [&] {
    level_ = lark::Runtime::Get().activeScene().name();
    if (lark::SettingsStore::HasKey(keys::CrashesEnabled) &&
        lark::SettingsStore::GetString(keys::CrashesEnabled) == "False")
      CrashesEnabled = false;
    if (!Engine) {
      if (GameObject* player = lark::FindTagged(tags::Player)) Engine = player->FindComponent<TrainController>();
    }
    if (!EngineFollower && Engine) EngineFollower = Engine->SplineWalkerNew;
    if (!coupleController && Engine) coupleController = Engine->gameObject().FindComponent<CoupleController>();
    if (!TrainInformation && Engine) TrainInformation = Engine->TrainInformation;
    GatherShuntingCars();
    if (CrashMessage) CrashMessage->SetActiveFlag(false);
  });
}

void CrashHandler::Update() {
  if (!Crashed) CheckCrash();
}

void CrashHandler::CheckCrash() {
  lark::Guarded("Exception in CheckCrash: ", [&] {
    if (!CrashesEnabled || !Engine || !EngineFollower) return;
    EngineInfo* info = TrainInformation ? TrainInformation->CurrentTrainInformation.Get() : nullptr;
    if (!info) info = Engine->CurrentEngineInfo();
    if (!info) return;
    if (!TooFast(Engine->SelectedEngine, EngineFollower->speed(), info->SplineTopSpeed)) return;
    const float limit = AngleLimit(level_);
    if (limit < 0.0f) return;
    if (EngineCarAngle() >= limit) DoCrash(true);
  });
}

void CrashHandler::GatherShuntingCars() {
  ShuntingCars.clear();
  for (GameObject* car : lark::FindAllTagged(tags::ShuntingCar)) ShuntingCars.emplace_back(car);
}

void CrashHandler::GatherCarsWalker() {
  CarsWalker.clear();
  for (GameObject* car : lark::FindAllTagged(tags::Cars)) CarsWalker.emplace_back(car);
  for (GameObject* car : lark::FindAllTagged(tags::ShuntingCar)) CarsWalker.emplace_back(car);
}

// ------------------------------------------------------------------ crash

void CrashHandler::DoCrash(bool forwardCrash) {
  StageError("Error during crash handling: ", [&] {
    GameObject& engine = EngineFollower.Checked().gameObject();
    AddBoxColliders(engine);
    const glm::vec3 motion = TrackVelocity(EngineFollower.Get());
    EngineFollower->SetEnabled(false);
    EngineFollower->SetSpeed(0.0f);
    lark::RigidBody& body = GiveBody(engine);
    body.SetVelocity(motion);
    body.AddForce(engine.transform.forward() * (forwardCrash ? kCrashPush : -kCrashPush));

    if (!Crashed) ++TrainController::Crashes;
    Crashed = true;
    TrainLink::Crashed = true;
    EngineInfo* info = TrainInformation ? TrainInformation->CurrentTrainInformation.Get() : nullptr;
    if (!info && Engine) info = Engine->CurrentEngineInfo();
    if (info) info->Crashed = true;

    GatherCarsWalker();
    // A coupled set tumbles with the engine; an uncoupled one stays on the track.
    const bool coupled = TrainCoupled();
    for (auto& vehicle : CarsWalker) {
      if (!vehicle) continue;
      if (coupled || vehicle->name == kTenderName) FlyOff(*vehicle);
    }

    AchievementStatus::EarnAchievements("Crasher");
    if (Engine && Engine->IsPassengerTrain())
      ++AchievementStatus::PassengerCrashCount;
    else
      ++AchievementStatus::FreightCrashCount;
    if (AchievementStatus::PassengerCrashCount > 9) AchievementStatus::EarnAchievements("Passenger Crasher");
    if (AchievementStatus::FreightCrashCount > 9) AchievementStatus::EarnAchievements("Freight Crasher");

    CrashShuntingConnectedCars();

    if (CrashMessage) CrashMessage->SetActiveFlag(true);
    if (CrashedMessageText) {
      CrashedMessageText->Key.clear();
      CrashedMessageText->SetText(TrackEndCrash ? kTrackEndText : lark::Localize(kCrashMessageKey));
    }
    StartRoutine(AfterCrash());
  });
}

void CrashHandler::CrashShuntingConnectedCars() {
  CrashedShuntingCars.clear();
  lark::RigidBody* engineBody =
      EngineFollower ? EngineFollower->gameObject().FindComponent<lark::RigidBody>() : nullptr;
  for (auto& car : ShuntingCars) {
    if (!car) continue;
    StageError("Error processing car " + car->name + ": ", [&] {
      auto* follower = car->FindComponent<lark::SplineFollower>();
      if (!follower || std::abs(follower->speed()) <= kMovingSpeed) return;
      CrashedShuntingCars.push_back(car);
      GiveBody(*car).SetVelocity(TrackVelocity(follower));
      follower->SetEnabled(false);
      AddBoxColliders(*car);
      if (engineBody) engineBody->AddForce(-EngineFollower->gameObject().transform.forward() * kShuntingCarPushBack);
    });
  }
}

void CrashHandler::TrackEnd() {
  if (Crashed) return;
  GoBackAfterCrash = true;
  TrackEndCrash = true;
  DoCrash(false);
}

// ------------------------------------------------------------------ recovery

lark::Routine CrashHandler::AfterCrash() {
  if (DelayStarted) co_return;  // one recovery at a time
  DelayStarted = true;
  PlayCrashSound(AudioCrash);
  co_await lark::Wait(0.5);
  PlayCrashSound(AudioCrash2);
  co_await lark::Wait(0.5);
  PlayCrashSound(AudioCrash);
  co_await lark::Wait(4.0);

  StageError("Error destroying rigidbody: ", [&] { RemoveBody(EngineFollower.Checked().gameObject()); });
  StageError("Error restarting the engine: ", [&] {
    EngineFollower.Checked().SetEnabled(true);
    EngineFollower->SetSpeed(kRecoverySpeed);
    if (Engine) Engine->CurrentSpeed = kRecoverySpeed;
  });
  if (GoBackAfterCrash) {
    StageError("Error moving the engine back: ", [&] {
      lark::SplineFollower& follower = EngineFollower.Checked();
      if (TrackEndCrash) {
        MoveBack(follower, kTrackEndMoveBack);
      } else {
        MoveBack(follower, kCrashMoveBack);
        if (follower.absolutePosition() < kTooCloseToStart) follower.SetAbsolutePosition(kRestartPosition);
      }
    });
  }
  StageError("Error processing CarsWalker: ", [&] {
    GatherCarsWalker();
    const bool coupled = TrainCoupled();
    for (auto& vehicle : CarsWalker) {
      if (vehicle && (coupled || vehicle->name == kTenderName)) PutBack(*vehicle);
    }
  });
  MoveBackShuntingConnectedCars(TrackEndCrash);
  Crashed = false;
  TrainLink::Crashed = false;
  DelayStarted = false;
  TrackEndCrash = false;
  CloseCrashMessage();
}

void CrashHandler::PlayCrashSound(const lark::AudioClipRef& clip) {
  if (CrashSoundSource && clip) CrashSoundSource->PlayOnTop(clip, kCrashVolume);
}

void CrashHandler::MoveBackShuntingConnectedCars(bool trackEnd) {
  StageError("Exception in MoveBackShuntingConnectedCars: ", [&] {
    for (auto& car : CrashedShuntingCars) {
      if (!car) continue;
      if (auto* shunting = car->FindComponent<ShuntingController>()) {
        shunting->FrontCoupledToTrain = false;
        shunting->BackCoupledToTrain = false;
      }
      // The engine holds no yard car now; left set, the flags would keep every yard car
      // rolling (cars still coupled to the engine report themselves again next frame).
      if (coupleController) {
        coupleController->IsShuntingFrontCoupled = false;
        coupleController->IsShuntingBackCoupled = false;
      }
      if (auto* spacer = car->FindComponent<FlexibleCarSpacer>()) {
        spacer->BackCoupledTo = nullptr;
        spacer->FrontCoupledTo = nullptr;
      }
      auto* follower = car->FindComponent<lark::SplineFollower>();
      if (follower) {
        follower->SetSpeed(0.0f);
        follower->SetEnabled(true);
      }
      RemoveBody(*car);
      if (trackEnd && follower) MoveBack(*follower, kTrackEndMoveBack);
    }
  });
}

void CrashHandler::CloseCrashMessage() {
  if (CrashMessage) CrashMessage->SetActiveFlag(false);
}

// ------------------------------------------------------------------ registration

void CrashHandler::Describe(lark::ClassBuilder<CrashHandler>& c) {
  c.Field("EngineFollower", &CrashHandler::EngineFollower);
  c.Field("CarsWalker", &CrashHandler::CarsWalker);
  c.Field("Car0", &CrashHandler::Car0);
  c.Field("ShuntingCars", &CrashHandler::ShuntingCars);
  c.Field("TrainInformation", &CrashHandler::TrainInformation);
  c.Field("Engine", &CrashHandler::Engine);
  c.Field("coupleController", &CrashHandler::coupleController);
  c.Field("Crashed", &CrashHandler::Crashed);
  c.Field("DelayStarted", &CrashHandler::DelayStarted);
  c.Field("CrashesEnabled", &CrashHandler::CrashesEnabled);
  c.Field("CrashSoundSource", &CrashHandler::CrashSoundSource);
  c.Field("GoBackAfterCrash", &CrashHandler::GoBackAfterCrash);
  c.Field("TrackEndCrash", &CrashHandler::TrackEndCrash);
  c.Field("CrashedShuntingCars", &CrashHandler::CrashedShuntingCars);
  c.Field("CrashMessage", &CrashHandler::CrashMessage);
  c.Field("CrashedMessageText", &CrashHandler::CrashedMessageText);
  c.Op("CheckCrash", &CrashHandler::CheckCrash);
  c.Op("DoCrash", &CrashHandler::DoCrash);
  c.Op("CloseCrashMessage", &CrashHandler::CloseCrashMessage);
  c.Op("TrackEnd", &CrashHandler::TrackEnd);
  c.Op("EngineCarAngle", &CrashHandler::EngineCarAngle);
  c.Op("GatherShuntingCars", &CrashHandler::GatherShuntingCars);
}

}  // namespace larkspur
