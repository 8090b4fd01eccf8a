#pragma once
// The tiny train level with what a platform needs: the level's second engine (tagged
// "DoubleEngine"), open and shut door markers of a passenger car beside the train, and a
// spawn point whose templates make plain marked objects ("Boarding" or "Alighting").
#include <string>

#include "core/Template.h"
#include "game/train/TrainFixture.h"
#include "progress/AchievementStatus.h"
#include "render/MeshRenderer.h"
#include "stations/PassengerSpawn.h"
#include "train/DoubleEngineController.h"

namespace larkspur::test {

struct StationsTest : TrainTest {
  TrainController* train = nullptr;
  DoubleEngineController* second = nullptr;
  lark::MeshRenderer* openMarker = nullptr;
  lark::MeshRenderer* shutMarker = nullptr;

  void SetUp() override {
    TrainTest::SetUp();
    AchievementStatus::InitiateAchievements();
    AchievementStatus::DeleteAllAchievments();
    AchievementStatus::SubwayStationCount = 0;
    AchievementStatus::SubwayStationCounted = false;
    TrainController::GotPassengerScore = false;
  }

  // Loads `level` with the train standing beside the station trigger, a passenger set behind it.
  void LoadStation(const std::string& level = "FarmLand") {
    train = &Load(level, TrainLevel{false, 50.0f});
    train->MyCarController->CarIndex = 4;
    train->MyCarController->ChangeCars();  // set 5: passenger coaches
    auto& rt = lark::Runtime::Get();
    auto& d = rt.CreateObject("Double Engine");
    d.tag = "DoubleEngine";
    second = &d.AddComponent<DoubleEngineController>();
    auto& open = rt.CreateObject("DoorBlocker");
    open.tag = "DoorBlocker";
    open.transform.SetPosition({45, 1, 1.5f});
    openMarker = &open.AddComponent<lark::MeshRenderer>();
    auto& shut = rt.CreateObject("Door");
    shut.tag = "Door";
    shut.transform.SetPosition({45, 1, 1.5f});
    shutMarker = &shut.AddComponent<lark::MeshRenderer>();
    Frames(1);
    // The level's first speed step has set the train rolling: it stands at the platform.
    train->CurrentSpeed = 0.0f;
    train->SplineWalkerNew->SetSpeed(0.0f);
  }

  static lark::TemplateRef Marked(const std::string& name) {
    return lark::Template::FromBuilder(name, [](lark::GameObject&) {});
  }

  PassengerSpawn& AddSpawnPoint(glm::vec3 at = {50, 0, 6}) {
    auto& sp = lark::Runtime::Get().CreateObject("Spawn Point");
    sp.tag = "SpawnPoint";
    sp.transform.SetPosition(at);
    auto& spawn = sp.AddComponent<PassengerSpawn>();
    spawn.PassengersOnBoardingLowRes = {Marked("Boarding")};
    spawn.PassengersOffBoardingLowRes = {Marked("Alighting")};
    spawn.PassengersOnBoardingHighRes = {Marked("Boarding")};
    spawn.PassengersOffBoardingHighRes = {Marked("Alighting")};
    Frames(1);  // it starts
    return spawn;
  }

  static int Count(const std::string& name) {
    int n = 0;
    for (lark::GameObject* g : lark::Runtime::Get().activeScene().roots())
      n += g->name.rfind(name, 0) == 0 && !g->destroyPending();
    return n;
  }
  static int Released() { return Count("Boarding") + Count("Alighting"); }
};

}  // namespace larkspur::test
