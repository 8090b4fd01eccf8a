#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "anim/Animation.h"
#include "cars/CarSets.h"
#include "consist/CarCoupleStatus.h"
#include "consist/CarInfo.h"
#include "consist/CartSpacer.h"
#include "core/Log.h"
#include "core/Runtime.h"
#include "render/Camera.h"
#include "render/MeshRenderer.h"
#include "spline/SplineFollower.h"
#include "train/TrainController.h"

namespace larkspur::content {
namespace {

struct CarSets : ::testing::Test {
  void SetUp() override {
    lark::Log::SetEcho(false);
    lark::Log::SetFile("-");
    lark::Runtime::Reset();
    lark::Log::ClearCaptured();
  }
  void TearDown() override { lark::Runtime::Reset(); }

  static std::vector<lark::GameObject*> Tagged(lark::GameObject& root, const std::string& tag) {
    std::vector<lark::GameObject*> out;
    std::function<void(lark::GameObject&)> walk = [&](lark::GameObject& g) {
      if (g.tag == tag) out.push_back(&g);
      for (auto* c : g.transform.children()) walk(c->gameObject());
    };
    walk(root);
    return out;
  }
};

TEST_F(CarSets, EveryIndexOfTheListHasASetNamedByItsIndex) {
  auto sets = CarSetTemplates();
  ASSERT_EQ(sets.size(), 69u);
  std::set<std::string> names;
  for (int i = 0; i < kCarSetCount; ++i) {
    ASSERT_TRUE(sets[i]) << i;
    EXPECT_EQ(sets[i]->name(), CarSetTemplateName(i));
    EXPECT_TRUE(sets[i]->name().starts_with(std::to_string(i) + "_"));
    EXPECT_FALSE(CarSetTitle(i).empty());
    names.insert(sets[i]->name());
    EXPECT_EQ(lark::Templates::Find(sets[i]->name()), sets[i]);  // scenes may name them
  }
  EXPECT_EQ(names.size(), 69u);
  EXPECT_FALSE(CarSetTemplate(69));
  EXPECT_FALSE(CarSetTemplate(-1));
}

TEST_F(CarSets, TheSpecialIndexesKeepTheirRoles) {
  auto& rt = lark::Runtime::Get();
  auto info = [&](int i) {
    lark::GameObject& set = rt.CreateFromTemplate(*CarSetTemplate(i));
    return std::make_pair(&set, set.FindComponent<CarInfo>());
  };
  auto [empty, emptyInfo] = info(28);
  EXPECT_EQ(empty->name, "28_EmptyCars(Clone)");
  EXPECT_TRUE(empty->FindAllInTree<lark::MeshRenderer>(lark::Inactive::Include).empty());  // nothing to see
  EXPECT_EQ(empty->FindComponent<CartSpacer>()->Carts.size(), 1u);                         // but a car to couple to
  auto [crane, craneInfo] = info(30);
  EXPECT_TRUE(craneInfo->HasCrane);
  ASSERT_TRUE(craneInfo->Crane);
  ASSERT_TRUE(craneInfo->CraneHook);
  EXPECT_EQ(craneInfo->CraneHook->transform.parent(), &craneInfo->Crane->transform);  // the hook turns with the crane
  for (int kids : {24, 25}) {
    auto [set, kidsInfo] = info(kids);
    EXPECT_EQ(set->FindComponent<CartSpacer>()->DefaultTrackWidth, 0.0f) << kids;  // toys keep their size
  }
  EXPECT_TRUE(info(25).second->isPassengerCar);
  EXPECT_TRUE(info(26).second->isPassengerCar);
  EXPECT_TRUE(info(27).second->isPassengerCar);
  for (int i = 0; i < kCarSetCount; ++i) {
    if (i != 30) {
      EXPECT_FALSE(info(i).second->HasCrane) << i;
    }
  }
}

TEST_F(CarSets, EverySetIsWholeAndItsCarsFitTheirSlots) {
  auto& rt = lark::Runtime::Get();
  for (int i = 0; i < kCarSetCount; ++i) {
    lark::GameObject& set = rt.CreateFromTemplate(*CarSetTemplate(i));
    auto* spacer = set.FindComponent<CartSpacer>();
    ASSERT_NE(spacer, nullptr) << i;
    ASSERT_NE(set.FindComponent<CarInfo>(), nullptr) << i;
    ASSERT_NE(set.FindComponent<CarCoupleStatus>(), nullptr) << i;
    // The spacer steps after the cars' followers: it is the last component created.
    EXPECT_EQ(set.components().back().get(), spacer) << i;
    ASSERT_FALSE(spacer->Carts.empty()) << i;
    EXPECT_GT(spacer->Distance, 5.0f) << i;
    ASSERT_TRUE(spacer->RearCoupler) << i;
    EXPECT_EQ(spacer->RearCoupler->transform.parent(), &spacer->Carts.back()->transform()) << i;
    EXPECT_NEAR(spacer->OriginalX, 1.0f, 1e-6) << i;
    const bool invisible = i == 28;
    for (auto& car : spacer->Carts) {
      lark::GameObject& obj = car->gameObject();
      EXPECT_EQ(obj.tag, "Cars") << i << " " << obj.name;
      EXPECT_EQ(obj.transform.parent(), &set.transform) << i;
      if (invisible) continue;
      auto* spin = obj.FindComponent<lark::Animation>();
      ASSERT_NE(spin, nullptr) << i << " " << obj.name;
      ASSERT_FALSE(spin->states().empty());
      // Each car stays inside its slot along the track (the slot is Distance long) and within a
      // broad-gauge loading gauge (open doorways with their steps included). The compartment
      // round a coach-view camera is drawn only from inside, in that view.
      lark::Bounds b;
      for (auto* r : obj.FindAllInTree<lark::MeshRenderer>(lark::Inactive::Include)) {
        if (r->gameObject().name == "Compartment") continue;
        b.Encapsulate(r->mesh->bounds().Transformed(r->transform().LocalToWorld()));
      }
      EXPECT_LE(b.size().z, spacer->Distance + 0.05f) << i << " " << obj.name;
      EXPECT_LE(b.size().x, 3.9f) << i << " " << obj.name;
      EXPECT_GE(b.min.y, -0.05f) << i << " " << obj.name;  // nothing below the rail top
    }
  }
}

TEST_F(CarSets, PassengerSetsHaveDoorsAndCoachViews) {
  auto& rt = lark::Runtime::Get();
  int passenger = 0;
  for (int i = 0; i < kCarSetCount; ++i) {
    lark::GameObject& set = rt.CreateFromTemplate(*CarSetTemplate(i));
    auto& info = *set.FindComponent<CarInfo>();
    auto doors = Tagged(set, "Door");
    auto blockers = Tagged(set, "DoorBlocker");
    auto cameras = set.FindAllInTree<lark::Camera>(lark::Inactive::Include);
    if (!info.isPassengerCar) {
      EXPECT_TRUE(doors.empty()) << i;
      EXPECT_TRUE(blockers.empty()) << i;
      EXPECT_FALSE(info.HasCoachView) << i;
      continue;
    }
    ++passenger;
    EXPECT_FALSE(doors.empty()) << i;
    EXPECT_EQ(doors.size(), blockers.size()) << i;
    for (auto* d : doors) EXPECT_TRUE(d->FindComponent<lark::MeshRenderer>()->enabled()) << i;  // shut at first
    for (auto* d : blockers)
      EXPECT_FALSE(d->FindComponent<lark::MeshRenderer>()->enabled()) << i;  // open doorways hidden
    EXPECT_TRUE(info.HasCoachView) << i;
    if (info.CoachViewSpriteType == CoachViewSprite::None) {
      EXPECT_TRUE(info.HasCoachCamera) << i;
      EXPECT_EQ(cameras.size(), info.Has2CabViews ? 2u : 1u) << i;
    } else {
      EXPECT_FALSE(info.Has2CabViews) << i;
    }
    for (auto* c : cameras) EXPECT_FALSE(c->gameObject().ActiveFlag()) << i;
  }
  EXPECT_GT(passenger, 30);
}

// The roster's car-index column: the set each engine spawns (the change advances the index).
int SetOfEngine(int engine) {
  int index = TrainController::RosterCarIndex(engine) + 1;
  if (index > kCarSetCount - 1) index = 0;
  if (index == 24 || index == 25) index = 26;
  return index;
}

TEST_F(CarSets, EnginesGetSetsOfTheirKind) {
  auto& rt = lark::Runtime::Get();
  struct Case {
    int engine;
    bool passenger;
    const char* what;
  };
  for (auto c : {Case{9, false, "EMD SD70AC"}, Case{10, false, "GE Dash 9"}, Case{16, true, "Amtrak P42"},
                 Case{13, true, "R160 subway"}, Case{19, true, "tube stock"}, Case{12, true, "Flying Scotsman"},
                 Case{22, false, "EMD SD7"}, Case{38, true, "Regio Panther"}, Case{53, true, "SP 4449"},
                 Case{54, false, "GE AC4400CW"}, Case{60, true, "Rocket"}, Case{63, true, "Shinkansen"},
                 Case{75, true, "Impuls"}, Case{56, false, "Class 66"}}) {
    lark::GameObject& set = rt.CreateFromTemplate(*CarSetTemplate(SetOfEngine(c.engine)));
    EXPECT_EQ(set.FindComponent<CarInfo>()->isPassengerCar, c.passenger) << c.what << " gets " << set.name;
  }
  EXPECT_EQ(SetOfEngine(22), 30);  // the crane set
  EXPECT_EQ(SetOfEngine(62), 28);  // the hand car pulls the empty set
}

}  // namespace
}  // namespace larkspur::content
