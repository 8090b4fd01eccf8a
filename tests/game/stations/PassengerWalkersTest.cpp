// Passengers on their walking bodies: a boarding one walks to the nearest open door only
// while the train stands with its doors open and is gone at the door; an alighting one walks
// on, turns once and is gone after its lifetime; neither shows before it stands on the ground.
#include <gtest/gtest.h>

#include "game/stations/StationsFixture.h"
#include "physics/BoxCollider.h"
#include "physics/CharacterBody.h"
#include "render/SkinnedMeshRenderer.h"
#include "stations/PassengerFindTrain.h"
#include "stations/WanderingAI.h"

namespace larkspur::test {
namespace {

struct WalkersTest : StationsTest {
  void SetUp() override {
    StationsTest::SetUp();
    LoadStation();
    // A floor to walk on, its top at height 0.
    auto& floor = lark::Runtime::Get().CreateObject("Floor");
    floor.transform.SetPosition({50, -0.5f, 10});
    floor.AddComponent<lark::BoxCollider>().SetSize({200, 1, 40});
  }
  // A passenger standing a little above the floor, with a figure mesh.
  static lark::GameObject& Passenger(glm::vec3 at) {
    auto& p = lark::Runtime::Get().CreateObject("Passenger");
    p.transform.SetPosition(at);
    auto& body = p.AddComponent<lark::CharacterBody>();
    body.SetRadius(0.25f);
    body.SetHeight(1.7f);
    body.SetCenter({0, 0.87f, 0});
    p.AddComponent<lark::SkinnedMeshRenderer>();
    return p;
  }
};

TEST_F(WalkersTest, ABoardingPassengerWalksOnlyWhileTheTrainStandsWithOpenDoors) {
  train->DoorOpen = true;
  auto& p = Passenger({45, 0.2f, 14});  // the open door stands at (45, 1, 1.5)
  auto& walker = p.AddComponent<PassengerFindTrain>();
  walker.speed = 1.5f;
  Frames(2);
  EXPECT_EQ(walker.DoorTarget.Get(), &openMarker->gameObject());
  struct Phase {
    const char* what;
    float speed;
    bool doors;
    bool walks;
  };
  const int boardedBefore = PassengerFindTrain::Boarded;
  for (const Phase& ph : {Phase{"doors open", 0.0f, true, true}, Phase{"doors shut", 0.0f, false, false},
                          Phase{"train moving", 2.0f, true, false}, Phase{"open again", 0.0f, true, true}}) {
    train->CurrentSpeed = ph.speed;
    train->DoorOpen = ph.doors;
    const glm::vec3 before = p.transform.position();
    Frames(30);
    const float moved =
        glm::distance(glm::vec2(before.x, before.z), glm::vec2(p.transform.position().x, p.transform.position().z));
    if (ph.walks)
      EXPECT_NEAR(moved, 0.75f, 0.05f) << ph.what;
    else
      EXPECT_LT(moved, 1e-3f) << ph.what;
    EXPECT_NEAR(p.transform.eulerAngles().x, 0.0f, 1e-3f) << ph.what;
    EXPECT_NEAR(p.transform.eulerAngles().z, 0.0f, 1e-3f) << ph.what;
  }
  EXPECT_TRUE(walker.groundHit);
  EXPECT_TRUE(p.FindComponent<lark::SkinnedMeshRenderer>()->enabled());
  // On to the door: within reach it has boarded and is gone.
  Frames(60 * 12);
  EXPECT_EQ(Count("Passenger"), 0);
  EXPECT_EQ(PassengerFindTrain::Boarded, boardedBefore + 1);
}

TEST_F(WalkersTest, TheTargetIsTheNearestOpenDoorElseAShutDoorElseASpawnPoint) {
  struct Case {
    const char* what;
    bool openDoors, shutDoors, spawnPoint;
    const char* target;  // nullptr: stands still
  };
  train->DoorOpen = true;
  for (const Case& c :
       {Case{"open door", true, true, true, "DoorBlocker"}, Case{"only a shut door", false, true, true, "Door"},
        Case{"only a spawn point", false, false, true, "Spawn Point"}, Case{"nothing", false, false, false, nullptr}}) {
    openMarker->gameObject().tag = c.openDoors ? "DoorBlocker" : "Untagged";
    shutMarker->gameObject().tag = c.shutDoors ? "Door" : "Untagged";
    auto& sp = lark::Runtime::Get().CreateObject(c.spawnPoint ? "Spawn Point" : "Empty");
    sp.tag = c.spawnPoint ? "SpawnPoint" : "Untagged";
    sp.transform.SetPosition({60, 0, 8});
    auto& p = Passenger({45, 0.05f, 14});
    auto& walker = p.AddComponent<PassengerFindTrain>();
    Frames(3);
    if (c.target) {
      ASSERT_TRUE(walker.DoorTarget) << c.what;
      EXPECT_EQ(walker.DoorTarget->name, c.target) << c.what;
    } else {
      EXPECT_FALSE(walker.DoorTarget) << c.what;
      const glm::vec3 before = p.transform.position();
      Frames(30);
      EXPECT_LT(glm::distance(before, p.transform.position()), 0.05f) << c.what;
    }
    lark::Runtime::Get().DestroyAtOnce(p);
    lark::Runtime::Get().DestroyAtOnce(sp);
  }
}

TEST_F(WalkersTest, AnAlightingPassengerHidesUntilGroundedTurnsOnceAndLeavesAfterItsLifetime) {
  auto& p = Passenger({50, 1.5f, 14});  // dropped from above the floor
  auto& walker = p.AddComponent<WanderingAI>();
  walker.speed = 1.0f;
  p.AddComponent<PassengerDeSpawn>().LifeTime = 4;
  Frames(2);
  EXPECT_FALSE(p.FindComponent<lark::SkinnedMeshRenderer>()->enabled());
  const glm::vec3 forward0 = p.transform.forward();
  Frames(60);  // 1.03 s: falling on to the floor, walking on
  EXPECT_TRUE(walker.groundHit);
  EXPECT_TRUE(p.FindComponent<lark::SkinnedMeshRenderer>()->enabled());
  EXPECT_NEAR(glm::distance(p.transform.forward(), forward0), 0.0f, 1e-4f);
  Frames(40);  // past 1.5 s: a quarter turn to the left
  const glm::vec3 left(forward0.z, 0.0f, -forward0.x);
  EXPECT_NEAR(glm::distance(p.transform.forward(), left), 0.0f, 1e-3f);
  Frames(60);  // it turns only once
  EXPECT_NEAR(glm::distance(p.transform.forward(), left), 0.0f, 1e-3f);
  EXPECT_EQ(Count("Passenger"), 1);
  Frames(90);  // past 4 s
  EXPECT_EQ(Count("Passenger"), 0);
}

TEST_F(WalkersTest, PassengersAreSmallerInTheSubway) {
  for (bool subway : {false, true}) {
    auto& p = lark::Runtime::Get().CreateObject("Figure");
    p.transform.SetLocalScale(glm::vec3(2.0f));
    p.AddComponent<PassengerScale>().Subway = subway;
    Frames(1);
    EXPECT_EQ(p.transform.localScale(), glm::vec3(subway ? 1.4f : 2.0f));
  }
}

}  // namespace
}  // namespace larkspur::test
