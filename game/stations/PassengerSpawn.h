#pragma once
// One platform spawn point. While the player's train stands within reach with a passenger set
// coupled behind the engine and its doors open, it releases passengers one at a time, a random
// whole number of seconds apart: a boarding one (walks to the nearest open door) or an
// alighting one (walks off along the platform). It also shows the open-door markers of the set
// while the doors are open and the shut ones otherwise.
#include <cstdint>
#include <string>
#include <vector>

#include "consist/CoupleController.h"
#include "core/Attributes.h"
#include "core/GameObject.h"
#include "core/Template.h"
#include "train/DoubleEngineController.h"
#include "train/TrainController.h"

namespace larkspur {

class PassengerSpawn : public lark::Component {
  LARK_CLASS(PassengerSpawn)
 public:
  // Passenger templates: alighting (Off) and boarding (On), simple (LowRes) and detailed.
  std::vector<lark::TemplateRef> PassengersOffBoardingLowRes, PassengersOnBoardingLowRes;
  std::vector<lark::TemplateRef> PassengersOffBoardingHighRes, PassengersOnBoardingHighRes;
  std::int32_t PassengerSpawned = 0;       // released since the spawn point was (re)activated
  bool Spawn = false;                      // the wait since the last release is over
  std::int32_t minWait = 2, maxWait = 10;  // seconds; maxWait is 10 once the point starts
  std::int32_t waitTime = 0;               // seconds, the current wait
  lark::Ref<TrainController> Engine;       // the player's train (tag "Player")
  bool Subway = false;
  bool FirstCar = false;  // serves the first car: shut while a tender or second engine stands there
  std::string performanceLevel = "Medium";
  std::vector<lark::Ref<lark::GameObject>> DoorBlockers, Doors;
  lark::Ref<CoupleController> MyCoupleController;
  lark::Ref<DoubleEngineController> doubleEngineController;

  void InitSpawn();
  void NewWaitTime();
  void SetSpawn();
  bool CloseToTrain();
  void ShowDoorBlockers();
  void HideDoorBlockers();
  void SpawnPassenger();

  // Whether a performance level uses the detailed figures.
  static bool UsesDetailedFigures(const std::string& level);
  // The passenger flag of a scene, or nullptr for a scene without one.
  static bool* PassengerFlag(const std::string& sceneName);
  // Passengers released since the game was launched, by kind (for the level's statistics).
  static std::int32_t BoardingReleased, AlightingReleased;

  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  lark::Routine WaitMethod();
  bool started_ = false;  // the references and marker lists have been taken
  lark::RoutineHandle wait_;
};

}  // namespace larkspur
