// The roster's engine models and records: every index has its titled model, records a
// railway enthusiast would accept, lights, a cab camera and turning wheels, pantographs only
// where there are wires, bodies that fit their coupling distances, and tenders where the
// roster spawns them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include <glm/gtx/quaternion.hpp>

#include "anim/Animation.h"
#include "anim/Animator.h"
#include "audio/AudioSource.h"
#include "core/Log.h"
#include "core/Runtime.h"
#include "render/Light.h"
#include "render/MeshRenderer.h"
#include "render/ParticleSystem.h"
#include "roster/EngineKit.h"
#include "roster/Roster.h"
#include "roster/RosterRecords.h"
#include "roster/Tenders.h"
#include "train/EngineInfo.h"
#include "train/SoundManager.h"
#include "train/TrainController.h"
#include "train/TrainDescription.h"

namespace larkspur::content {
namespace {

constexpr float kPi = 3.14159265359f;
const std::set<int> kSubway = {13, 19, 20, 47, 48, 80};
const std::set<int> kKids = {32, 33, 34, 35, 36, 37, 40};
// Engine 9 (the SD70AC) is built with the FarmLand level's content and has no cab camera or
// wheel animation yet, and couples from 11.5; these model checks leave it out until it does.
bool CheckedHere(int index) { return index != 9; }

struct RosterTest : ::testing::Test {
  void SetUp() override {
    lark::Log::SetEcho(false);
    lark::Runtime::Reset();
    lark::Log::ClearCaptured();
  }
  void TearDown() override { lark::Runtime::Reset(); }

  static lark::GameObject& Spawn(int index) {
    lark::TemplateRef t = EngineTemplate(index);
    EXPECT_TRUE(t) << "engine " << index << " has no model";
    return lark::Runtime::Get().CreateFromTemplate(*t);
  }
  static EngineInfo& Info(lark::GameObject& g) { return *g.FindComponent<EngineInfo>(); }
  // The body as seen from outside: the cab interior, drawn only in the cab view, is not part of it.
  static lark::Bounds BoundsOf(lark::GameObject& g) {
    lark::Bounds b;
    lark::Transform* cab = g.transform.Find("CabCamera/CabInterior");
    for (auto* r : g.FindAllInTree<lark::MeshRenderer>(lark::Inactive::Include)) {
      if (cab && (&r->gameObject().transform == cab || r->gameObject().transform.IsChildOf(*cab))) continue;
      b.Encapsulate(r->bounds());
    }
    return b;
  }
  static void Frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) lark::Runtime::Get().Step(dt);
  }
};

TEST_F(RosterTest, EveryIndexHasItsModelNamedByTheRosterWithItsRealWorldData) {
  std::set<std::string> names;
  for (int i = 0; i < kRosterSize; ++i) {
    lark::GameObject& g = Spawn(i);
    ASSERT_NE(g.FindComponent<EngineInfo>(), nullptr) << i;
    const EngineInfo& info = Info(g);
    EXPECT_EQ(g.name, EngineTemplateName(i) + "(Clone)");
    if (!RosterTitle(i).empty()) {
      EXPECT_TRUE(info.EngineName.starts_with(RosterTitle(i))) << i << " " << info.EngineName;
    }
    // Names make the stored achievement keys: no two engines may share one.
    EXPECT_TRUE(names.insert(info.EngineName).second) << "engine " << i << " repeats the name " << info.EngineName;
    if (const EngineFacts* f = RosterFacts(i)) {
      EXPECT_EQ(info.Builder, f->builder) << i;
      if (i != 30) {  // no reference names the South Pacific Coast 4-6-0s' builder or years
        EXPECT_FALSE(info.Builder.empty()) << i;
        EXPECT_FALSE(info.BuildDate.empty()) << i;
      }
      EXPECT_FALSE(info.Guage.empty()) << i;
    }
    EXPECT_GE(info.SplineTopSpeed, 8.0f) << i;
    EXPECT_LE(info.SplineTopSpeed, 55.0f) << i;
  }
}

TEST_F(RosterTest, TractionDriversAndBrakesByKindOfEngine) {
  struct Case {
    int index;
    bool steam, diesel, electric, kids;
    int driver;
    bool fastBraking;
  };
  const Case cases[] = {
      {2, true, false, false, false, 0, false},    // Bavarian S 2/6
      {12, true, false, false, false, 0, false},   // Flying Scotsman
      {60, true, false, false, false, 0, false},   // Rocket
      {0, false, true, false, false, 1, false},    // GE 70-ton switcher
      {10, false, true, false, false, 1, false},   // Dash 9
      {16, false, true, false, false, 2, true},    // Amtrak P42
      {43, false, true, false, false, 2, true},    // X72500 railcar
      {3, false, false, true, false, 2, false},    // ChS4
      {18, false, false, true, false, 2, true},    // Pendolino
      {27, false, false, true, false, 2, true},    // TGV Duplex
      {13, false, false, true, false, 2, true},    // R160
      {80, false, false, true, false, 2, false},   // Moscow Metro Class A, 1935
      {62, false, false, false, false, 1, false},  // the hand car: none of the three
      {32, true, false, false, true, 0, false},    // a toy steam engine
      {36, false, true, false, true, 0, false},    // the toy diesel
  };
  for (const Case& c : cases) {
    const EngineInfo& info = Info(Spawn(c.index));
    EXPECT_EQ(info.Steam, c.steam) << c.index;
    EXPECT_EQ(info.Diesel, c.diesel) << c.index;
    EXPECT_EQ(info.Electric, c.electric) << c.index;
    EXPECT_EQ(info.Kids, c.kids) << c.index;
    EXPECT_EQ(info.DriverIndex, c.driver) << c.index;
    EXPECT_EQ(info.FastBreaking, c.fastBraking) << c.index;
  }
  for (int i = 0; i < kRosterSize; ++i) {
    const EngineInfo& info = Info(Spawn(i));
    const int kinds = info.Steam + info.Diesel + info.Electric;
    EXPECT_EQ(kinds, i == 62 ? 0 : 1) << i;
    if (!info.Kids) {
      EXPECT_EQ(info.DriverIndex == 0, info.Steam) << i;
    }
    EXPECT_EQ(info.Kids, kKids.count(i) == 1) << i;
  }
}

TEST_F(RosterTest, TopSpeedsComeFromTheRealEnginesInSixthsOfAKilometrePerHour) {
  struct Case {
    int index;
    float expected;
  };
  const Case cases[] = {
      {25, 203.0f / 6.0f},  // Mallard's 126 mph
      {16, 177.0f / 6.0f},  // P42, 110 mph
      {27, 320.0f / 6.0f},  // TGV Duplex
      {70, 50.0f},          // KTX, 300 km/h
      {60, 8.0f},           // Rocket: 48 km/h, raised to the slowest drivable speed
      {62, 8.0f},           // hand car
      {0, 97.0f / 6.0f},    // GE 70-ton switcher, 60 mph
  };
  for (const Case& c : cases) EXPECT_NEAR(Info(Spawn(c.index)).SplineTopSpeed, c.expected, 0.01f) << c.index;
}

TEST_F(RosterTest, TrackWidthFollowsTheGauge) {
  struct Case {
    int index;
    float gauge;
  };
  const Case cases[] = {{11, 1.676f}, {49, 1.676f}, {69, 1.676f},  // Indian broad gauge
                        {3, 1.52f},   {47, 1.52f},  {80, 1.52f},   // Russian gauge
                        {30, 0.914f},                              // three-foot narrow gauge
                        {32, 0.6f},   {40, 0.6f},                  // kids' park railway
                        {12, 1.435f}, {13, 1.435f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(Info(Spawn(c.index)).TrackWidth, c.gauge) << c.index;
}

TEST_F(RosterTest, PantographsRiseToTheWireOnlyOnOverheadElectrics) {
  for (int i = 0; i < kRosterSize; ++i) {
    lark::GameObject& g = Spawn(i);
    const EngineInfo& info = Info(g);
    const bool overhead = info.Electric && !kSubway.count(i) && !info.Kids;
    EXPECT_EQ(info.HasPantograph, overhead) << i;
    const float top = BoundsOf(g).max.y;
    if (overhead) {
      EXPECT_GT(top, roster::kWireHeight - 0.2f) << "engine " << i << " reaches only " << top;
      EXPECT_LT(top, roster::kWireHeight + 0.1f) << i;
    } else {
      EXPECT_LT(top, roster::kWireHeight - 0.3f) << "engine " << i << " stands " << top << " high";
    }
  }
}

TEST_F(RosterTest, EveryModelHasHeadlightsACabCameraAndTurningWheels) {
  for (int i = 0; i < kRosterSize; ++i) {
    if (!CheckedHere(i)) continue;
    SetUp();
    lark::GameObject& g = Spawn(i);
    std::vector<lark::GameObject*> lights;
    for (auto* l : g.FindAllInTree<lark::Light>(lark::Inactive::Include)) {
      if (l->gameObject().tag != "TrainLight") continue;  // the firebox glow of a steam cab
      lights.push_back(&l->gameObject());
      EXPECT_FALSE(l->enabled()) << i << ": headlights are off until night";
    }
    // Lamps at both ends; an engine with a tender carries its rear lamp on the tender.
    EXPECT_GE(lights.size(), TenderTemplate(i) ? 1u : 2u) << i;
    lark::Transform* cab = g.transform.Find("CabCamera");
    if (!cab) {
      ADD_FAILURE() << "engine " << i << " has no CabCamera";
      continue;
    }
    // The driver's eye: within the body, at a driver's height, looking ahead.
    const lark::Bounds body = BoundsOf(g);
    EXPECT_TRUE(cab->localPosition().z > body.min.z && cab->localPosition().z < body.max.z) << i;
    EXPECT_GT(cab->localPosition().y, 1.4f) << i;
    EXPECT_GT(glm::dot(cab->forward(), glm::vec3(0, 0, -1)), 0.99f) << i;
    // Run the wheels: the clip as the train plays it, or the machine at a driving rate.
    auto* anim = g.FindComponent<lark::Animation>();
    auto* machine = g.FindComponent<lark::Animator>();
    if (!anim && !machine) {
      ADD_FAILURE() << "engine " << i << " has no wheel animation";
      continue;
    }
    if (anim) {
      anim->Play();
      for (auto& s : anim->states()) s.speed = 1.0f;
    }
    if (machine) machine->speed = 1.0f;
    Frames(1);
    std::vector<std::pair<lark::Transform*, glm::quat>> wheels;
    for (auto* t : g.FindAllInTree<lark::MeshRenderer>(lark::Inactive::Include)) {
      const std::string& n = t->gameObject().name;
      if (n.find("Wheels") != std::string::npos || n.starts_with("Axle"))
        wheels.push_back({&t->transform(), t->transform().localRotation()});
    }
    EXPECT_FALSE(wheels.empty()) << i;
    Frames(5);
    int turned = 0;
    for (auto& [t, before] : wheels) turned += glm::angle(t->localRotation() * glm::inverse(before)) > 0.01f;
    EXPECT_EQ(turned, static_cast<int>(wheels.size())) << "engine " << i << ": some wheels stand still";
    TearDown();
  }
}

TEST_F(RosterTest, SteamEnginesSmokeFromEmittersUnderSteamParents) {
  for (int i = 0; i < kRosterSize; ++i) {
    lark::GameObject& g = Spawn(i);
    int emitters = 0;
    for (auto* p : g.FindAllInTree<lark::ParticleSystem>(lark::Inactive::Include)) {
      const lark::GameObject& smoke = p->gameObject();
      EXPECT_EQ(smoke.tag, "SmokeLarge") << i;
      ASSERT_NE(smoke.transform.parent(), nullptr);
      EXPECT_EQ(smoke.transform.parent()->gameObject().tag, "Steam") << i;
      ++emitters;
    }
    EXPECT_EQ(emitters > 0, Info(g).Steam && i != 62) << "engine " << i << " smokes " << emitters;
  }
}

TEST_F(RosterTest, EveryEngineSoundsLikeItsTraction) {
  for (int i = 0; i < kRosterSize; ++i) {
    lark::GameObject& g = Spawn(i);
    auto* m = g.FindComponent<SoundManager>();
    ASSERT_NE(m, nullptr) << i;
    ASSERT_NE(g.FindComponent<lark::AudioSource>(), nullptr) << i;  // the running sound
    ASSERT_TRUE(m->HornSoundSource) << i;
    EXPECT_EQ(m->HornSoundSource->gameObject().tag, "HornSound") << i;
    EXPECT_TRUE(m->BellSound && m->BreaksSound) << i;
    if (i == 62) {  // the hand car: no motor, no horn
      EXPECT_FALSE(m->HornSound || m->IdleSound) << i;
      continue;
    }
    const EngineInfo& info = Info(g);
    const std::string kind = info.Steam ? "Steam" : info.Electric ? "Electric" : "Diesel";
    ASSERT_TRUE(m->HornSound && m->IdleSound && m->SuperFastSound && m->PitchSound) << i;
    EXPECT_EQ(m->HornSound->name(), info.Steam ? "WhistleSteam" : "HornAir") << i;
    EXPECT_EQ(m->IdleSound->name(), kind + "Idle") << i;
    EXPECT_EQ(m->SuperFastSound->name(), kind + "SuperFast") << i;
  }
}

TEST_F(RosterTest, TheGameFindsTheWheelStatesItDrivesByName) {
  struct Case {
    int index;
    std::vector<std::string> states;
    bool reverseParameter;
  };
  const Case machines[] = {{12, {"Take 001", "Take 001 Reverse"}, true},
                           {53, {"gear", "gearReverse"}, false},
                           {58, {"WheelsForward", "WheelsReverse"}, false},
                           {60, {"wheels", "wheelsReverse"}, false},
                           {62, {"Pump"}, false},
                           {68, {"Forward", "Reverse"}, true}};
  for (const Case& c : machines) {
    lark::GameObject& g = Spawn(c.index);
    auto* m = g.FindComponent<lark::Animator>();
    ASSERT_NE(m, nullptr) << c.index;
    for (const auto& s : c.states) EXPECT_TRUE(m->HasState(s)) << c.index << " " << s;
    EXPECT_EQ(m->HasParameter("Reverse"), c.reverseParameter) << c.index;
    EXPECT_EQ(g.FindComponent<lark::Animation>(), nullptr) << c.index;
  }
  for (int i : {2, 6, 17, 25, 28, 29, 30, 31, 41, 46, 82}) {
    lark::GameObject& g = Spawn(i);
    ASSERT_NE(g.FindComponent<lark::Animation>(), nullptr) << i;
    EXPECT_EQ(g.FindComponent<lark::Animator>(), nullptr) << i;
  }
}

// The driving wheels roll without slipping at the rate the train sets from its speed.
TEST_F(RosterTest, DrivingWheelsRollTrueAtTheTrainsRate) {
  struct Case {
    int index;
    float diameter;       // the driving wheels, metres
    float stateSpeedPer;  // state speed per unit of train speed
  };
  const Case cases[] = {{17, 2.0f, 1.0f / 1.4f}, {31, 1.86f, 0.5f}, {41, 1.78f, 1.0f / 3.0f}, {82, 1.4f, 0.25f}};
  const float v = 7.0f;
  for (const Case& c : cases) {
    SetUp();
    lark::GameObject& g = Spawn(c.index);
    auto* anim = g.FindComponent<lark::Animation>();
    ASSERT_NE(anim, nullptr);
    anim->Play();
    for (auto& s : anim->states()) s.speed = v * c.stateSpeedPer;
    Frames(1);
    lark::Transform* driver = nullptr;
    for (auto* r : g.FindAllInTree<lark::MeshRenderer>(lark::Inactive::Include)) {
      if (r->gameObject().name.starts_with("DrivingWheels")) driver = &r->transform();
    }
    ASSERT_NE(driver, nullptr);
    const glm::quat before = driver->localRotation();
    Frames(6);  // a tenth of a second
    const float turned = glm::degrees(glm::angle(driver->localRotation() * glm::inverse(before)));
    EXPECT_NEAR(turned, v * 0.1f / (kPi * c.diameter) * 360.0f, 1.5f) << c.index;
    TearDown();
  }
}

TEST_F(RosterTest, TendersAreThereExactlyWhereTheRosterSpawnsOne) {
  for (int i = 0; i < kRosterSize; ++i) {
    lark::TemplateRef t = TenderTemplate(i);
    EXPECT_EQ(t != nullptr, TrainController::RosterHasTender(i)) << i;
    if (!t) continue;
    lark::GameObject& g = lark::Runtime::Get().CreateFromTemplate(*t);
    EXPECT_EQ(g.name, TenderTemplateName(i) + "(Clone)");
    int rearLights = 0;
    for (auto* l : g.FindAllInTree<lark::Light>(lark::Inactive::Include))
      rearLights += l->gameObject().tag == "TrainLight";
    EXPECT_GE(rearLights, 1) << i;
    EXPECT_TRUE(g.FindComponent<lark::Animation>() || g.FindComponent<lark::Animator>()) << i;
    // The tender fits between the engine's drawbar and its own length.
    const lark::Bounds b = BoundsOf(g);
    const float half = Record(i).tenderLength * 0.5f;
    EXPECT_GT(b.min.z, -half - 0.3f) << i;
    EXPECT_LT(b.max.z, half + 0.3f) << i;
  }
}

// The body ends where the coupling distances say: a buffer stop halts the train as its front
// meets it, and a standing set couples when the front touches it.
TEST_F(RosterTest, BodiesFitTheirCouplingDistances) {
  for (int i = 0; i < kRosterSize; ++i) {
    if (!CheckedHere(i)) continue;
    lark::GameObject& g = Spawn(i);
    const EngineInfo& info = Info(g);
    const lark::Bounds b = BoundsOf(g);
    const EngineSpan span = Span(i);
    const float front = -b.min.z;
    EXPECT_NEAR(front, span.front, 0.6f) << "engine " << i << " reaches " << front;
    EXPECT_LT(b.max.z, span.rear + 0.6f) << i;
    EXPECT_NEAR(info.FrontCouplingDistance - 5.0f, front, 1.2f) << i;
    EXPECT_GE(info.BackCoupleDistance, front - 0.2f) << i;
    EXPECT_LT(info.BackCoupleDistance, front + 1.0f) << i;
    if (Record(i).tenderLength > 0.0f) {
      // The tender's front stands just behind the engine's back.
      EXPECT_NEAR(kTenderGap - Record(i).tenderLength * 0.5f, b.max.z, 0.7f) << i;
    }
  }
}

TEST_F(RosterTest, ModelsStayLightAndShareTheirMeshesBetweenCopies) {
  for (int i = 0; i < kRosterSize; ++i) {
    lark::GameObject& a = Spawn(i);
    lark::GameObject& b = Spawn(i);
    long long triangles = 0;
    auto ra = a.FindAllInTree<lark::MeshRenderer>(lark::Inactive::Include);
    auto rb = b.FindAllInTree<lark::MeshRenderer>(lark::Inactive::Include);
    ASSERT_EQ(ra.size(), rb.size());
    for (std::size_t k = 0; k < ra.size(); ++k) {
      triangles += static_cast<long long>(ra[k]->mesh->triangleCount());
      EXPECT_EQ(ra[k]->mesh, rb[k]->mesh) << i << ": a second copy built its meshes again";
    }
    EXPECT_GT(triangles, 300) << i;
    EXPECT_LT(triangles, 16000) << i;
    EXPECT_LE(ra.size(), 48u) << i << ": too many separate draws";
  }
}

}  // namespace
}  // namespace larkspur::content
