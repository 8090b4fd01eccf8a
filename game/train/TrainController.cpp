#include "train/TrainController.h"

#include <cmath>

#include "app/Application.h"
#include "consist/CoupleController.h"
#include "core/Log.h"
#include "core/Runtime.h"
#include "core/Saturate.h"
#include "core/Time.h"
#include "foundation/RosterRecord.h"
#include "foundation/SceneCatalogue.h"
#include "foundation/SceneContract.h"
#include "foundation/StoredKeys.h"
#include "progress/AchievementStatus.h"
#include "store/SettingsStore.h"
#include "world/Analytics.h"

namespace larkspur {

using lark::Log;
using lark::SettingsStore;

float TrainController::Score = 0.0f;
float TrainController::DistanceTraveled = 0.0f;
std::int32_t TrainController::Crashes = 0;
bool TrainController::GotPassengerScore = false;

namespace {

constexpr float kSpeedStep = 0.5f;
constexpr float kDefaultCap = 40.0f;
// Kilometres per (second x speed unit): speed x 6 is km/h, and an hour has 3600 s.
constexpr double kKilometresPerSpeedSecond = 0.000277778 * 6.0;

// Runs one step of an operation; a failure logs prefix + message and the caller goes on.
bool Step(const std::string& prefix, const std::function<void()>& fn) { return lark::Guarded(prefix, fn); }

std::string Op(const char* name) { return std::string("Exception found in TrainController ") + name + " "; }

const std::vector<std::pair<const char*, const char*>>& MoreAchievements() {
  static const std::vector<std::pair<const char*, const char*>> table = {
      {scenes::Desert, "More Sand"},       {scenes::EnglishCountry, "More Tea"},
      {scenes::FarmLand, "More Farms"},    {scenes::Metro, "More Boats"},
      {scenes::City, "More City"},         {scenes::MountainTrail, "More Mountains"},
      {scenes::IndianScene, "More India"}, {scenes::Subway, "More Tunnels"},
      {scenes::AirportRun, "More Planes"}, {scenes::KidsScene, "More Toys"},
      {scenes::Japan, "More Japan"},       {scenes::CaliforniaCoast, "More Sun"},
      {scenes::LasVegas, "More Vegas"},    {scenes::PolishLevel, "More Poland"},
  };
  return table;
}

TrainController* PlayerTrain() {
  lark::GameObject* player = lark::FindTagged(tags::Player);
  return player ? player->FindComponent<TrainController>() : nullptr;
}

}  // namespace

std::int32_t TrainController::RosterCarIndex(std::int32_t engineIndex) { return roster::Record(engineIndex).carSet; }

bool TrainController::RosterHasTender(std::int32_t engineIndex) { return roster::Record(engineIndex).hasTender(); }

EngineInfo* TrainController::CurrentEngineInfo() const {
  if (!currentEngine) return nullptr;
  return currentEngine->FindComponent<EngineInfo>();
}

// ------------------------------------------------------------------ what the cars read

bool TrainController::HasActiveTender() { return MyTenderController && GetTenderActive(); }

std::optional<EngineMeasures> TrainController::CurrentMeasures() const {
  const EngineInfo* info = CurrentEngineInfo();
  if (!info) return std::nullopt;
  return EngineMeasures{info->SizeOffset,
                        info->TrackWidth,
                        info->BackCoupleDistance,
                        info->CartSpacerBackCoupleOffset,
                        info->CartSpacerDoubleEngineBackCoupleOffset,
                        info->ShuntingDistanceOffset,
                        info->FrontCouplingDistance};
}

void TrainController::EarnCarCycleScore() {
  if (CarScoreEarned) return;
  CarScoreEarned = true;
  Score += 1.0f;
}

void TrainController::PaceCameraAlong(CartSpacer* spacer) {
  if (MyCameraPacer) MyCameraPacer->MyCarSpacer = spacer;
}

void TrainController::TakeCars(CartSpacer& spacer, CarCoupleStatus* status) {
  CurrentCartSpacer = spacer;
  CurrentCarCoupleStatus = status;
}

// ------------------------------------------------------------------ level start

void TrainController::Awake() {
  CurrentLevelName = lark::Runtime::Get().activeScene().name();
  if (CurrentLevelName == scenes::Subway) Subway = true;
}

void TrainController::Start() {
  const std::string start = Op("Start");
  // Every level starts from engine 9 and its car set; the stored choice comes below.
  SelectedEngine = 9;
  StopSpeed = 5;
  Step(start, [&] { MyCarController->CarIndex = 9; });
  // Earning every "More ..." achievement makes the player a Train Master.
  Step(start, [&] {
    if (!AchievementStatus::Initiated) AchievementStatus::InitiateAchievements();
    static const char* more[] = {"More Planes", "More Tunnels", "More India", "More Mountains", "More City",
                                 "More Boats",  "More Farms",   "More Tea",   "More Sand",      "More Japan",
                                 "More Sun",    "More Poland",  "More Vegas"};
    bool all = true;
    for (const char* m : more) all = all && AchievementStatus::isAchievementEarned(m);
    if (all) AchievementStatus::EarnAchievements("Train Master");
  });
  // Missions completed so far, for the engines missions unlock.
  if (SettingsStore::HasKey(keys::MissionsCompleted))
    missionsCompleted = SettingsStore::GetInt(keys::MissionsCompleted);
  // The level option to start standing still.
  if (SettingsStore::HasKey(keys::StartStopped) && SettingsStore::GetString(keys::StartStopped) == "True" &&
      !IsOppositeTrain) {
    StartStopped();
  }
  // The opposite train runs only when its option is on.
  if (IsOppositeTrain && SettingsStore::GetString(keys::OppositeTrain) != "True") {
    gameObject().SetActiveFlag(false);
    return;
  }
  if (!IsOppositeTrain) {
    Step("Exception found in TrainController Analytics Service Record Event Level Name ",
         [&] { Analytics::RecordEvent("Level: " + CurrentLevelName); });
  }
  // Every level starts in daylight.
  SettingsStore::SetString(keys::Night, "False");
  SettingsStore::SetString(keys::Rain, "False");
  SettingsStore::Save();
  // The engine the player chose, spawned in place of the default.
  // The stored number is the engine before the one to spawn (-1 spawns engine 0).
  const std::int32_t storedEngine = SettingsStore::GetInt(keys::SelectedEngine);
  const bool engineStored = SettingsStore::HasKey(keys::SelectedEngine);
  if (engineStored && (storedEngine < -1 || storedEngine >= roster::kSize))
    Log::Error("Error in TrainController: stored SelectedEngine " + std::to_string(storedEngine) +
               " is not an engine number; the level's own engine is used");
  if (engineStored && storedEngine >= -1 && storedEngine < roster::kSize) {
    SelectedEngine = storedEngine;
    ChangeEngines();
  } else if (CurrentLevelName == scenes::EnglishCountry) {
    SelectedEngine = 11;
    ChangeEngines();
  }
  // The engine is heard from the first frame.
  PlayEngineSound();
  RealSpeed = false;
  FindStationTriggers();
  OppositeEngine = PlayerTrain();
  // Without the real-speed option every engine shares one top speed.
  if (!IsOppositeTrain) {
    if (SettingsStore::HasKey(keys::RealSpeed) && SettingsStore::GetString(keys::RealSpeed) == "True") {
      RealSpeed = true;
    } else {
      Step(start, [&] {
        EngineInfo* info = CurrentEngineInfo();
        if (!info) throw lark::MissingReferenceError("the current engine has no EngineInfo");
        info->SplineTopSpeed = kDefaultCap;
      });
    }
  }
  // The kids' level keeps to its own engines and cars.
  if (CurrentLevelName == scenes::KidsScene) {
    SelectedEngine = 31;
    ChangeEngines();
  }
  // The subway is always night underground; it is stored so the interface reads it too.
  if (CurrentLevelName == scenes::Subway) {
    Subway = true;
    SettingsStore::SetString(keys::Night, "True");
    SettingsStore::Save();
  } else {
    Subway = false;
  }
  // The totals carry over from earlier levels.
  Score = static_cast<float>(SettingsStore::GetInt(keys::Score));
  Crashes = SettingsStore::GetInt(keys::Crashes);
  DistanceTraveled = static_cast<float>(SettingsStore::GetInt(keys::DistanceTraveled));
  // The train starts at the speed its follower was given.
  Step(start, [&] { CurrentSpeed = SplineWalkerNew->speed(); });
  // The shunting yard starts with its yard set (27).
  if (CurrentLevelName == scenes::ShuntingYard) {
    Step(start, [&] {
      MyCarController->CarIndex = 27;
      MyCarController->ChangeCars();
    });
  }
  // The track the train starts on, to return to after a reversal.
  Step(start, [&] { originalSpline = SplineWalkerNew->spline(); });
  // Without an engine change the level's default set (9) is spawned now, so the missing-cars
  // recovery below stays for a set that really went missing.
  Step(start, [&] {
    if (!MyCarController->CurrentCars) {
      MyCarController->CarIndex = std::max(0, MyCarController->CarIndex - 1);
      MyCarController->ChangeCars();
    }
  });
  // One speed step, so the train rolls at the start.
  GoFaster();
  // The scene loader, for leaving the level: the one kept across scenes, not a level's own copy
  // (that copy goes at the end of its first frame).
  if (SceneLoader* kept = SceneLoader::Instance())
    AdController = kept;
  else if (lark::GameObject* loader = lark::FindTagged(tags::SceneLoader))
    AdController = loader->FindComponent<SceneLoader>();
  // Closing the game from a level stores what leaving the level stores.
  if (!IsOppositeTrain) lark::Application::quitRequested.Add(*this, [this] { StoreTotals(); });
  // A reversed-track level option turns the train round.
  ReverseTrack();
}

// ------------------------------------------------------------------ every frame

void TrainController::Update() {
  // A train always runs with a car set (the same set is spawned anew when it went missing).
  Step(Op("Update Cars"), [&] {
    if (!PerformingChangeEngine && !MyCarController->CurrentCars) {
      Log::Error("TrainController found no cars: spawning car set " + std::to_string(MyCarController->CarIndex) +
                 " again");
      MyCarController->CarIndex = std::max(0, MyCarController->CarIndex - 1);
      MyCarController->ChangeCars();
    }
  });
  // Totals: every train counts, the opposite train's distance included.
  Step(Op("Getting Score"), [&] {
    double v = SplineWalkerNew->speed();
    float km = static_cast<float>(lark::Time::FrameTime() * kKilometresPerSpeedSecond * v);
    Score += km;
    DistanceTraveled += km;
  });
  // Achievements of the player's train.
  if (!IsOppositeTrain) {
    Step(Op("Update first part"), [&] {
      if (CurrentLevelName == scenes::KidsScene) AchievementStatus::EarnAchievements("Short Stumpy Funnel");
      if (lark::Time::LevelTime() > 60.0f && !MissionsEnabled) {
        lark::TrackSpline* spline = SplineWalkerNew->spline();
        bool loop = spline && spline->name() == names::MainSpline && SplineWalkerNew->absolutePosition() < 50.0 &&
                    SplineWalkerNew->Direction == lark::SplineDirection::Forward;
        if (loop) {
          if (!AchievementStatus::isAchievementEarned("Completioner")) {
            if (CurrentLevelName != scenes::CustomEnvironment) {
              AchievementStatus::EarnAchievements("Completioner");
              if (EngineInfo* info = CurrentEngineInfo()) info->LoopCompleted = true;
            }
          } else {
            for (auto& [level, title] : MoreAchievements()) {
              if (CurrentLevelName == level) AchievementStatus::EarnAchievements(title);
            }
          }
        }
      }
    });
  }
  // 4-6.
  Step(Op("Update second part"), [&] {
    AdjustAnimationSpeed();
    if (IsOppositeTrain) {
      if (!OppositeEngine) OppositeEngine = PlayerTrain();
      if (OppositeEngine && OppositeEngine->SelectedEngine != SelectedEngine) {
        SelectedEngine = OppositeEngine->SelectedEngine - 1;
        ChangeEngines();
        SplineWalkerNew->SetSpeed(10.0f);
        CurrentSpeed = 10.0f;
      }
    } else {
      ToggleInterfaceButtons();
    }
    if (EngineInfo* info = CurrentEngineInfo()) SplineWalkerNew->OffsetRadius = info->SplineRadiusOffset;
  });
}

// ------------------------------------------------------------------ speed

float TrainController::SpeedCap() const {
  EngineInfo* info = CurrentEngineInfo();
  return (RealSpeed && info) ? info->SplineTopSpeed : kDefaultCap;
}

void TrainController::ApplySpeedToFollowers() {
  SplineWalkerNew->Direction = CurrentSpeed < 0 ? lark::SplineDirection::Backward : lark::SplineDirection::Forward;
  SplineWalkerNew->SetSpeed(std::abs(CurrentSpeed));
  if (TenderController) {
    TenderController->Direction = SplineWalkerNew->Direction;
    TenderController->SetSpeed(SplineWalkerNew->speed());
  }
  for (auto& cart : Carts) {
    cart->SetSpeed(SplineWalkerNew->speed());
    cart->Direction = SplineWalkerNew->Direction;
  }
  PlayEngineSound();
  RegulateBottomSteam();
}

void TrainController::GoFaster() {
  Step(Op("GoFaster"), [&] {
    if (CurrentSpeed > SpeedCap()) return;
    CurrentSpeed += kSpeedStep;
    if (!IsOppositeTrain) MyGUIController->SetBreaksOn(false);
    ApplySpeedToFollowers();
  });
}

void TrainController::GoSlower() {
  Step(Op("GoSlower"), [&] {
    EngineInfo* info = CurrentEngineInfo();
    float floor = (RealSpeed && TrainInformation && info) ? -info->SplineTopSpeed : -kDefaultCap;
    if (CurrentSpeed < floor) return;
    CurrentSpeed -= kSpeedStep;
    ApplySpeedToFollowers();
  });
}

std::int32_t TrainController::GetSpeed() { return static_cast<std::int32_t>(std::trunc(CurrentSpeed)); }

lark::Routine TrainController::SlowerBreaksWait() {
  while (CurrentSpeed > 0) {
    co_await lark::Wait(0.2);
    // Another braking routine may have reached 0 during the wait: never step past it.
    if (!(CurrentSpeed > 0)) break;
    GoSlower();
  }
}

lark::Routine TrainController::SlowerWait() {
  while (CurrentSpeed > 0) {
    co_await lark::Wait(0.25);
    // Another braking routine may have reached 0 during the wait: never step past it.
    if (!(CurrentSpeed > 0)) break;
    GoSlower();
  }
}

lark::Routine TrainController::FasterWait() {
  while (CurrentSpeed < 0) {
    co_await lark::Wait(0.25);
    // Another braking routine may have reached 0 during the wait: never step past it.
    if (!(CurrentSpeed < 0)) break;
    GoFaster();
  }
}

void TrainController::StopTrain() {
  Step(Op("StopTrain"), [&] {
    if (BreakesAdjusted) return;
    StopSpeed = GetSpeed();
    BreakesAdjusted = true;
    try {
      if (!OppositeEngine && CurrentTrainSoundManager) CurrentTrainSoundManager->PlayBreaks();
      if (CurrentSpeed > 0)
        StartRoutine(SlowerBreaksWait());
      else if (CurrentSpeed < 0)
        StartRoutine(FasterWait());
    } catch (...) {
      BreakesAdjusted = false;
      throw;
    }
    BreakesAdjusted = false;
  });
}

void TrainController::StopTrainNow() {
  Step(Op("StopTrainNow"), [&] {
    if (BreakesAdjusted) return;
    StopSpeed = GetSpeed();
    if (CurrentSpeed > 0) GoSlower();
  });
}

void TrainController::StartTrain() {
  Step(Op("StartTrain"), [&] {
    if (BreakesAdjusted) return;
    if (StopSpeed > 0)
      StartRoutine(FasterWait());
    else if (StopSpeed < 0)
      StartRoutine(SlowerWait());
  });
}

void TrainController::StartStopped() {
  Step(Op("StartStopped"), [&] {
    SplineWalkerNew->SetSpeed(0.0f);
    if (TenderController) TenderController->SetSpeed(0.0f);
    for (auto& cart : Carts) cart->SetSpeed(0.0f);
    CurrentSpeed = 0.0f;
    MyGUIController->SetStartStopped(true);
    StopTrainAnimations();
  });
}

void TrainController::SetStartPosition(float position) {
  Step(Op("SetStartPosition"), [&] {
    if (originalSpline) SplineWalkerNew->SetSpline(originalSpline.Get());
    SplineWalkerNew->SetPosition(position);
  });
}

void TrainController::ReverseTrack() {
  Step(Op("ReverseTrack"), [&] {
    ReversedTrack = false;
    if (SettingsStore::HasKey(keys::ReverseOption) && SettingsStore::GetInt(keys::ReverseOption) == 1) {
      lark::TrackSpline* spline = SplineWalkerNew->spline();
      if (!spline) throw lark::MissingReferenceError("the engine's follower is on no spline");
      spline->Reverse();
      ReversedTrack = true;
    }
  });
}

// ------------------------------------------------------------------ stations and doors

void TrainController::FindStationTriggers() {
  Step(Op("FindStationTriggers"), [&] {
    std::vector<lark::GameObject*> found;
    if (IsOppositeTrain) found = lark::FindAllTagged(tags::StationSpawnTriggerOpposite);
    if (found.empty()) found = lark::FindAllTagged(tags::StationSpawnTrigger);
    StationTriggers.assign(found.begin(), found.end());
  });
}

bool TrainController::IsPassengerTrain() {
  bool result = false;
  Step(Op("IsPassengerTrain"), [&] { result = MyCarController->IsPassengerTrain(); });
  return result;
}

bool TrainController::GetTenderActive() {
  bool result = false;
  Step(Op("GetTenderActive"), [&] { result = MyTenderController->isTenderActive(); });
  return result;
}

bool TrainController::SpawnPassenger() {
  bool result = false;
  Step(Op("SpawnPassenger"), [&] {
    Log::Info("SpawnPassenger");
    if (!IsOppositeTrain && std::abs(CurrentSpeed) > 0.1f) return;
    if (!IsPassengerTrain()) return;
    if (!IsOppositeTrain) {
      if (!DoorOpen) return;
      if (CurrentLevelName == scenes::Subway) ++AchievementStatus::SubwayStationCount;
    }
    float radius = 100.0f;
    if (IsOppositeTrain) {
      static const std::vector<std::pair<const char*, float>> table = {
          {scenes::FarmLand, 5},       {scenes::AirportRun, 10},  {scenes::Subway, 4}, {scenes::MountainTrail, 15},
          {scenes::EnglishCountry, 0}, {scenes::IndianScene, 30}, {scenes::Japan, 10}};
      if (CurrentLevelName.empty()) {
        Log::Warning("TrainController.SpawnPassenger found null CurrentLevelName");
        radius = 100.0f;
      } else {
        radius = 5.0f;
        for (auto& [level, r] : table) {
          if (CurrentLevelName == level) radius = r;
        }
      }
    }
    if (StationTriggers.empty()) {
      Log::Warning("Train Controller.SpawnPassenger Found null StationTriggers");
      return;
    }
    glm::vec3 here = transform().position();
    for (auto& trigger : StationTriggers) {
      if (!trigger) continue;
      Log::Info("Found Station Triggers " + trigger->name);
      if (glm::distance(here, trigger->transform.position()) <= radius) {
        result = true;
        return;
      }
    }
  });
  return result;
}

bool TrainController::SpawnPassengerOpposite() {
  bool result = false;
  Step(Op("SpawnPassengerOpposite"), [&] {
    float radius = 80.0f;
    if (IsOppositeTrain) {
      static const std::vector<std::pair<const char*, float>> table = {
          {scenes::FarmLand, 10},      {scenes::AirportRun, 10},    {scenes::Subway, 30},
          {scenes::MountainTrail, 15}, {scenes::EnglishCountry, 0}, {scenes::IndianScene, 30}};
      if (CurrentLevelName.empty()) {
        Log::Warning("TrainController.SpawnPassengerOpposite found null CurrentLevelName");
        radius = 80.0f;
      } else {
        radius = 5.0f;
        for (auto& [level, r] : table) {
          if (CurrentLevelName == level) radius = r;
        }
      }
    }
    if (StationTriggers.empty()) {
      Log::Warning("Train Controller.SpawnPassengerOpposite Found null StationTriggers");
      return;
    }
    glm::vec3 here = transform().position();
    for (auto& trigger : StationTriggers) {
      if (trigger && glm::distance(here, trigger->transform.position()) <= radius) {
        result = true;
        return;
      }
    }
  });
  return result;
}

void TrainController::ToggleInterfaceButtons() {
  bool passenger = IsPassengerTrain();
  auto show = [&](bool visible) {
    for (auto* b : {&DoorOpenButton, &DoorOpenButtonOld}) {
      if (*b) (*b)->gameObject().SetActiveFlag(visible);
    }
  };
  if (passenger && std::abs(CurrentSpeed) < 0.1f) {
    show(true);
  } else if (passenger) {
    DoorOpen = false;
    for (auto* b : {&DoorOpenButton, &DoorOpenButtonOld}) {
      if (*b) lark::CallOperation(*b, "SetIconName", {lark::Value(DoorOpenSprite)});
    }
    show(false);
  } else {
    show(false);
  }
}

void TrainController::ToggleDoorOpen() {
  Step(Op("ToggleDoorOpen"), [&] {
    if (!IsOppositeTrain && DoorOpenCloseSource && DoorOpenCloseClip)
      DoorOpenCloseSource->PlayOnTop(DoorOpenCloseClip, 0.3f);
    DoorOpen = !DoorOpen;
    for (auto* b : {&DoorOpenButton, &DoorOpenButtonOld}) {
      if (*b) lark::CallOperation(*b, "SetIconName", {lark::Value(DoorOpen ? DoorCloseSprite : DoorOpenSprite)});
    }
  });
}

// ------------------------------------------------------------------ sounds, cars, leaving

void TrainController::PlayHorn() {
  Step(Op("PlayHorn"), [&] {
    if (!roster::Record(SelectedEngine).hasHorn) return;
    CurrentTrainSoundManager->PlayHorn();
  });
}

void TrainController::PlayBell() {
  Step(Op("PlayBell"), [&] { CurrentTrainSoundManager->PlayBell(); });
}

void TrainController::ChangeCars() {
  Step(Op("ChangeCars"), [&] {
    if (MyCarController) MyCarController->ChangeCars();
  });
}

void TrainController::HideCars(std::vector<lark::Ref<lark::GameObject>> objects) {
  Step(Op("HideCars"), [&] {
    for (auto& o : objects) {
      if (o->ActiveFlag()) o->SetActiveFlag(false);
    }
  });
}

void TrainController::ShowCars(std::vector<lark::Ref<lark::GameObject>> objects) {
  Step(Op("ShowCars"), [&] {
    if (!IsOppositeTrain) MyCameraPacer->MyCarSpacer.Reset();
    for (auto& o : objects) {
      if (o->ActiveFlag()) continue;
      o->SetActiveFlag(true);
      auto* spacer = o->FindComponent<CartSpacer>();
      if (!IsOppositeTrain) MyCameraPacer->MyCarSpacer = spacer;
      for (auto* f : o->FindAllInTree<lark::SplineFollower>(lark::Inactive::Include))
        f->SetSpline(SplineWalkerNew->spline());
      CurrentCartSpacer = spacer;
      CurrentCarCoupleStatus = o->FindComponent<CarCoupleStatus>();
    }
  });
}

void TrainController::Cleanup() {
  // Assets are owned by the objects that use them and go with them; nothing is cached here.
  Log::Info("TrainController Cleanup");
}

void TrainController::StoreTotals() {
  SettingsStore::SetInt(keys::Score, lark::SaturatedInt32(Score));
  SettingsStore::SetInt(keys::DistanceTraveled, lark::SaturatedInt32(DistanceTraveled));
  SettingsStore::SetInt(keys::Crashes, Crashes);
  SettingsStore::Save();
}

void TrainController::BackToMenu() {
  try {
    SettingsStore::SetString(keys::LevelRequested, scenes::Menu3d);
    StoreTotals();
    AdController->LoadNextLevel();
  } catch (...) {
    Log::Error("Error in TrainController.BackToMenu() " + lark::ExceptionMessage(std::current_exception()));
    lark::Runtime::Get().QueueSceneLoad(scenes::Menu3d);
  }
}

void TrainController::OnDestroy() {
  Step(Op("OnDestroy"), [&] {
    if (MyTenderController) MyTenderController->DeSpawnTender();
  });
  if (!IsOppositeTrain) {
    Step(Op("OnDestroy"), [&] {
      if (MyDoubleEngineController) MyDoubleEngineController->TurnOffDoubleEngine();
    });
  }
  Step(Op("OnDestroy"), [&] {
    if (MyCarController) MyCarController->DeSpawnCars();
  });
}

}  // namespace larkspur
