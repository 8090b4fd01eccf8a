/*
 * Releases passengers at one platform point while the player's train stands there with open doors.
 * Two halves meet in the Spawn flag: a timed routine raises it when the wait is over, and Update,
 * once its checks on distance, speed, coupling and doors pass, uses it up through SpawnPassenger,
 * which starts the next wait. Start takes the train references before the first wait begins, and
 * OnEnable restarts the cycle on later activations. Score and achievement state is static, so the
 * spawn points share it.
 */
#include "stations/PassengerSpawn.h"

#include <cmath>

#include "core/Log.h"
#include "core/Random.h"
#include "core/Runtime.h"
#include "foundation/SceneCatalogue.h"
#include "foundation/SceneContract.h"
#include "foundation/StoredKeys.h"
#include "progress/AchievementStatus.h"
#include "render/MeshRenderer.h"
#include "store/SettingsStore.h"

namespace larkspur {

namespace {

// Switches the renderers of a marker and its parts.
void ShowMarkers(const std::vector<lark::Ref<lark::GameObject>>& markers, bool shown) {
  // Inactive parts are included, so a part that is switched on later already has the right
  // visibility. Empty references are skipped.
  for (const auto& marker : markers) {
    if (!marker) continue;
    for (lark::MeshRenderer* r : marker->FindAllInTree<lark::MeshRenderer>(lark::Inactive::Include))
      r->SetEnabled(shown);
  }
}

std::vector<lark::Ref<lark::GameObject>> TaggedMarkers(const char* tag) {
  std::vector<lark::Ref<lark::GameObject>> found;
  for (lark::GameObject* g : lark::FindAllTagged(tag)) found.emplace_back(g);
  return found;
}

}  // namespace

std::int32_t PassengerSpawn::BoardingReleased = 0;
std::int32_t PassengerSpawn::AlightingReleased = 0;

// Other levels, including the default "Medium", use the simple figures.
bool PassengerSpawn::UsesDetailedFigures(const std::string& level) { return level == "High" || level == "Very High"; }

// Hands out the address of the static flag itself, so the caller can set it directly. The name
// must match a catalogue entry exactly.
bool* PassengerSpawn::PassengerFlag(const std::string& sceneName) {
  static const std::vector<std::pair<const char*, bool*>> flags = {
      {scenes::FarmLand, &AchievementStatus::PassengerFarmLand},
      {scenes::MountainTrail, &AchievementStatus::PassengerMountainTrail},
      {scenes::AirportRun, &AchievementStatus::PassengerAirportRun},
      {scenes::City, &AchievementStatus::PassengerCity},
      {scenes::Desert, &AchievementStatus::PassengerDesert},
      {scenes::EnglishCountry, &AchievementStatus::PassengerEnglishCountry},
      {scenes::IndianScene, &AchievementStatus::PassengerIndianScene},
      {scenes::LasVegas, &AchievementStatus::PassengerVegas},
      {scenes::Metro, &AchievementStatus::PassengerMetro},
      {scenes::Subway, &AchievementStatus::PassengerSubway}};
  for (const auto& [scene, flag] : flags) {
    if (sceneName == scene) return flag;
  }
  return nullptr;
}

// The new wait time must be drawn before SetSpawn, because the routine it starts waits for
// whatever waitTime holds.
void PassengerSpawn::InitSpawn() {
  PassengerSpawned = 0;
  NewWaitTime();
  SetSpawn();
}

// The upper bound is excluded, as the list indexing in SpawnPassenger relies on, so 2 and 10 give
// waits of 2 to 9 seconds.
void PassengerSpawn::NewWaitTime() { waitTime = lark::Random::Range(minWait, maxWait); }

void PassengerSpawn::SetSpawn() {
  // One wait at a time: a wait left over from an earlier start would release too early.
  StopRoutine(wait_);
  wait_ = StartRoutine(WaitMethod());
}

// Only raises the flag; the release itself is left to Update, so a wait that ends while the train
// is away or its doors are shut holds one passenger ready instead of losing the turn.
lark::Routine PassengerSpawn::WaitMethod() {
  co_await lark::Wait(waitTime);
  Spawn = true;
}

// Engine must be set, which Update checks before calling. A distance of exactly 200 units still
// counts as close.
bool PassengerSpawn::CloseToTrain() {
  return glm::distance(Engine->transform().position(), transform().position()) <= 200.0f;
}

// The markers are looked up again on each call, so cars added since Start are covered. Blockers
// and doors are switched oppositely, here and in HideDoorBlockers, so one kind shows at a time.
void PassengerSpawn::ShowDoorBlockers() {
  DoorBlockers = TaggedMarkers(tags::DoorBlocker);
  ShowMarkers(DoorBlockers, true);
  Doors = TaggedMarkers(tags::Door);
  ShowMarkers(Doors, false);
}

void PassengerSpawn::HideDoorBlockers() {
  DoorBlockers = TaggedMarkers(tags::DoorBlocker);
  ShowMarkers(DoorBlockers, false);
  Doors = TaggedMarkers(tags::Door);
  ShowMarkers(Doors, true);
}

// Before Start has run there are no references yet, and Start calls InitSpawn itself. Later
// activations reset the count and the wait here.
void PassengerSpawn::OnEnable() {
  if (started_) InitSpawn();
}

void PassengerSpawn::Start() {
  lark::Guarded("Exception in PassengerSpawn Start ", [&] {
    if (lark::GameObject* d = lark::FindTagged(tags::DoubleEngine))
      doubleEngineController = d->FindComponent<DoubleEngineController>();
    if (lark::GameObject* player = lark::FindTagged(tags::Player)) {
      Engine = player->FindComponent<TrainController>();
      MyCoupleController = player->FindComponent<CoupleController>();
    }
    DoorBlockers = TaggedMarkers(tags::DoorBlocker);
    Doors = TaggedMarkers(tags::Door);
    performanceLevel = lark::SettingsStore::HasKey(keys::PerformanceLevel)
                           ? lark::SettingsStore::GetString(keys::PerformanceLevel)
                           : std::string("Medium");
    // A stored but empty level would otherwise stay empty, since the fallback above covers only a
    // missing key.
    if (performanceLevel.empty()) performanceLevel = "Medium";
    // Replaces a value set from outside, and must come before InitSpawn draws the first wait from
    // it.
    maxWait = 10;
    Subway = lark::Runtime::Get().activeScene().name() == scenes::Subway;
  });
  // Set outside the guarded block, so the point starts its cycle even when taking the references
  // failed; Update checks those it needs.
  started_ = true;
  InitSpawn();
}

void PassengerSpawn::Update() {
  lark::Guarded("", [&] {
    if (!Engine) {
      lark::Log::Info("Engine is null");
      return;
    }
    if (!doubleEngineController) {
      lark::Log::Info("doubleEngineController is null");
      return;
    }
    if (!started_) {
      lark::Log::Info("DoorBlockers is null");
      return;
    }
    if (!MyCoupleController) {
      lark::Log::Info("MyCoupleController is null");
      return;
    }
    if (!CloseToTrain()) return;
    // Fractions of a unit count as standing: 0.8 becomes 0 and passes, while 1.2 becomes 1 and
    // counts as moving.
    const float s = std::trunc(Engine->CurrentSpeed);
    if (s > 0.0f) {
      // Moving forward re-arms the subway station count for the next stop. Rolling backwards
      // returns below without doing so, so backing up and stopping again does not count a second
      // station.
      AchievementStatus::SubwayStationCounted = false;
      return;
    }
    if (s < 0.0f) return;
    if (!MyCoupleController->IsFrontCoupled || MyCoupleController->IsBackCoupled) {
      HideDoorBlockers();
      return;
    }
    if (FirstCar && (doubleEngineController->DoubleEngineEnabled || Engine->GetTenderActive())) {
      HideDoorBlockers();
      return;
    }
    if (Engine->DoorOpen) {
      ShowDoorBlockers();
      lark::Log::Info("Got to Engine Check SpawnPassenger");
      // The train is asked only once the wait is over, because the left operand is tested first.
      if (Spawn && Engine->SpawnPassenger()) SpawnPassenger();
    } else {
      HideDoorBlockers();
    }
  });
}

// Works in two guarded steps. If the release throws, Spawn stays true and the next Update tries
// again, and the achievements are skipped. A failure among the achievements cannot undo a finished
// release or its new wait.
void PassengerSpawn::SpawnPassenger() {
  const bool released = lark::Guarded("Exception in PassengerSpawn SpawnPassenger() ", [&] {
    // An even choice between 0 and 1, as the upper bound is excluded.
    const bool boarding = lark::Random::Range(0, 2) == 1;
    const bool detailed = UsesDetailedFigures(performanceLevel);
    const auto& list = boarding ? (detailed ? PassengersOnBoardingHighRes : PassengersOnBoardingLowRes)
                                : (detailed ? PassengersOffBoardingHighRes : PassengersOffBoardingLowRes);
    if (list.empty())
      throw std::runtime_error(std::string("no ") + (boarding ? "boarding" : "alighting") +
                               (detailed ? " detailed" : " simple") + " passenger templates");
    const lark::TemplateRef& chosen = list[lark::Random::Range(0, static_cast<int>(list.size()))];
    if (!chosen) throw std::runtime_error("an empty passenger template");
    lark::Transform& here = transform();
    glm::vec3 position = here.position();
    glm::quat rotation = here.rotation();
    if (boarding) {
      // Boarding figures start ahead of the point along its forward direction, and the subway
      // distance takes precedence over the level of detail. Alighting ones start at the point
      // itself.
      position += here.forward() * (Subway ? 1.5f : (detailed ? 3.0f : 2.5f));
      // Each angle changes sign, so a point with a yaw of 30 degrees gives a figure with -30.
      if (detailed) rotation = glm::quat(glm::radians(-here.eulerAngles()));
    }
    lark::Runtime::Get().CreateFromTemplate(*chosen, nullptr, position, rotation);
    ++(boarding ? BoardingReleased : AlightingReleased);
    if (Engine->SelectedEngine == 47) here.SetLocalScale(glm::vec3(0.66f));
    ++PassengerSpawned;
    // The eleventh release since activation, of either kind, earns one point. The static flag
    // stops other spawn points from adding it again.
    if (PassengerSpawned > 10 && !TrainController::GotPassengerScore) {
      TrainController::GotPassengerScore = true;
      TrainController::Score += 1.0f;
    }
    NewWaitTime();
    // Must be cleared before the next wait starts, since the end of that wait is what raises it
    // again.
    Spawn = false;
    SetSpawn();
  });
  if (!released) return;
  lark::Guarded("Exception in PassengerSpawn SpawnPassenger() Achievement Code ", [&] {
    AchievementStatus::EarnAchievements("Baby Steps");
    if (Subway) {
      // Several releases, even from different points, count as one station until the train moves
      // forward again.
      if (!AchievementStatus::SubwayStationCounted) {
        AchievementStatus::SubwayStationCounted = true;
        ++AchievementStatus::SubwayStationCount;
      }
      // Reached with the tenth counted station.
      if (AchievementStatus::SubwayStationCount > 9) AchievementStatus::EarnAchievements("Subway Surfer");
    }
    if (bool* flag = PassengerFlag(lark::Runtime::Get().activeScene().name())) *flag = true;
    if (AchievementStatus::isPassengerRodeo()) AchievementStatus::EarnAchievements("Passenger Rodeo");
  });
}

// The wait handle and started_ are not published; they are the component's own running state.
void PassengerSpawn::Describe(lark::ClassBuilder<PassengerSpawn>& c) {
  c.Field("PassengersOffBoardingLowRes", &PassengerSpawn::PassengersOffBoardingLowRes);
  c.Field("PassengersOnBoardingLowRes", &PassengerSpawn::PassengersOnBoardingLowRes);
  c.Field("PassengersOffBoardingHighRes", &PassengerSpawn::PassengersOffBoardingHighRes);
  c.Field("PassengersOnBoardingHighRes", &PassengerSpawn::PassengersOnBoardingHighRes);
  c.Field("PassengerSpawned", &PassengerSpawn::PassengerSpawned);
  c.Field("Spawn", &PassengerSpawn::Spawn);
  c.Field("minWait", &PassengerSpawn::minWait);
  c.Field("maxWait", &PassengerSpawn::maxWait);
  c.Field("waitTime", &PassengerSpawn::waitTime);
  c.Field("Engine", &PassengerSpawn::Engine);
  c.Field("Subway", &PassengerSpawn::Subway);
  c.Field("FirstCar", &PassengerSpawn::FirstCar);
  c.Field("performanceLevel", &PassengerSpawn::performanceLevel);
  c.Field("DoorBlockers", &PassengerSpawn::DoorBlockers);
  c.Field("Doors", &PassengerSpawn::Doors);
  c.Field("MyCoupleController", &PassengerSpawn::MyCoupleController);
  c.Field("doubleEngineController", &PassengerSpawn::doubleEngineController);
  c.Static("BoardingReleased", &PassengerSpawn::BoardingReleased);
  c.Static("AlightingReleased", &PassengerSpawn::AlightingReleased);
  c.Op("InitSpawn", &PassengerSpawn::InitSpawn);
  c.Op("NewWaitTime", &PassengerSpawn::NewWaitTime);
  c.Op("SetSpawn", &PassengerSpawn::SetSpawn);
  c.Op("CloseToTrain", &PassengerSpawn::CloseToTrain);
  c.Op("ShowDoorBlockers", &PassengerSpawn::ShowDoorBlockers);
  c.Op("HideDoorBlockers", &PassengerSpawn::HideDoorBlockers);
  c.Op("SpawnPassenger", &PassengerSpawn::SpawnPassenger);
}

}  // namespace larkspur
