#include <gtest/gtest.h>

#include <stdexcept>

#include "PhysicsFixtures.h"
#include "input/Input.h"
#include "physics/Picking.h"
#include "physics/PressListener.h"

namespace lark::test {
namespace {

// Records presses, releases and frame steps on its object as "press:Name" and so on.
class PressLog : public Component, public PressListener {
 public:
  std::vector<std::string>* heard = nullptr;
  bool fail = false;
  void OnPressed() override {
    heard->push_back("press:" + name());
    if (fail) throw std::runtime_error("door stuck");
  }
  void OnReleased() override { heard->push_back("release:" + name()); }
  void Update() override { heard->push_back("update:" + name()); }
};

// Pointer pixel (x, y) looks from z = 10 straight down -Z at world (x / 100, y / 100): a
// stand-in for the camera that the game's hook asks.
class PickingTest : public PhysicsTest {
 protected:
  std::vector<std::string> heard;

  void SetUp() override {
    PhysicsTest::SetUp();
    Input::ResetAll();
    Picking::SetPointerRayProvider([](const glm::vec2& p) -> std::optional<Ray> {
      return Ray{glm::vec3(p.x / 100.0f, p.y / 100.0f, 10.0f), glm::vec3(0.0f, 0.0f, -1.0f)};
    });
  }
  void TearDown() override {
    Picking::SetPointerRayProvider(nullptr);
    Picking::SetPressLayers(kAllLayers);
    Input::ResetAll();
  }

  PressLog& Pressable(const std::string& name, const glm::vec3& position) {
    auto& log = MakeBox(name, position).AddComponent<PressLog>();
    log.heard = &heard;
    return log;
  }
  // One frame whose input is fed by `feed`; only what the frame heard stays in `heard`.
  void Frame(const std::function<void()>& feed = [] {}) {
    heard.clear();
    Input::BeginFrame();
    feed();
    Runtime::Get().Step(0.02);
  }
  static void Click(glm::vec2 at, bool down) {
    Input::SetMousePosition(at);
    Input::SetMouseButton(0, down);
  }
};

TEST_F(PickingTest, APressReachesTheNearestObjectBeforeItsFrameStepAndItsReleaseFollowsThePointer) {
  Pressable("Door", {0.0f, 0.0f, 2.0f});
  Pressable("Firebox", {0.0f, 0.0f, 0.0f});  // behind the door along the ray
  Pressable("Lever", {5.0f, 0.0f, 0.0f});
  Frame();

  Frame([] { Click({0.0f, 0.0f}, true); });
  EXPECT_EQ(heard, (std::vector<std::string>{"press:Door", "update:Door", "update:Firebox", "update:Lever"}));
  EXPECT_EQ(Picking::pressedObject()->name, "Door");

  // Held and dragged over the lever: nothing new; let go there: the door hears the release.
  Frame([] { Input::SetMousePosition({500.0f, 0.0f}); });
  EXPECT_EQ(heard, (std::vector<std::string>{"update:Door", "update:Firebox", "update:Lever"}));
  Frame([] { Input::SetMouseButton(0, false); });
  EXPECT_EQ(heard.front(), "release:Door");
  EXPECT_FALSE(Picking::pressedObject());

  // A finger: pressed on the lever, lifted in the next frame.
  Frame([] { Input::TouchDown(3, {500.0f, 0.0f}); });
  EXPECT_EQ(heard.front(), "press:Lever");
  Frame([] { Input::TouchUp(3); });
  EXPECT_EQ(heard.front(), "release:Lever");

  // Down and up within one frame (a quick click) is a press and a release.
  Frame([] {
    Click({0.0f, 0.0f}, true);
    Input::SetMouseButton(0, false);
  });
  EXPECT_EQ(std::vector<std::string>(heard.begin(), heard.begin() + 2),
            (std::vector<std::string>{"press:Door", "release:Door"}));
}

TEST_F(PickingTest, PressesThatMustNotReachAnObjectReachNone) {
  struct Case {
    const char* what;
    std::function<void(PressLog&)> arrange;
    glm::vec2 at;
  };
  const Case cases[] = {
      {"pointer over an interface widget", [](PressLog&) { Input::SetPointerOverInterface(true); }, {0.0f, 0.0f}},
      {"listener disabled", [](PressLog& l) { l.SetEnabled(false); }, {0.0f, 0.0f}},
      {"object inactive", [](PressLog& l) { l.gameObject().SetActiveFlag(false); }, {0.0f, 0.0f}},
      {"empty space", [](PressLog&) {}, {300.0f, 300.0f}},
      {"only a trigger volume there",
       [](PressLog& l) { l.gameObject().FindComponent<BoxCollider>()->SetTrigger(true); },
       {0.0f, 0.0f}},
      {"no camera to aim from",
       [](PressLog&) { Picking::SetPointerRayProvider([](const glm::vec2&) { return std::optional<Ray>(); }); },
       {0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    PressLog& door = Pressable("Door", {0.0f, 0.0f, 0.0f});
    c.arrange(door);
    Frame();
    Frame([&] { Click(c.at, true); });
    Frame([&] { Click(c.at, false); });
    for (const std::string& h : heard) EXPECT_EQ(h.rfind("update:", 0), 0u) << h;
    EXPECT_FALSE(Picking::pressedObject());
    EXPECT_TRUE(TakeErrors().empty());
  }
}

TEST_F(PickingTest, AFailingHandlerIsOneLineAndTheOthersOnTheObjectStillHear) {
  PressLog& first = Pressable("Door", {0.0f, 0.0f, 0.0f});
  first.fail = true;
  auto& second = first.gameObject().AddComponent<PressLog>();
  second.heard = &heard;
  Frame();
  Frame([] { Click({0.0f, 0.0f}, true); });
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "press:Door"), 2);
  const auto errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("OnPressed on 'Door': door stuck"), std::string::npos) << errors[0];
}

TEST_F(PickingTest, AnObjectDestroyedWhilePressedHearsNoRelease) {
  PressLog& door = Pressable("Door", {0.0f, 0.0f, 0.0f});
  Frame();
  Frame([] { Click({0.0f, 0.0f}, true); });
  Destroy(door.gameObject());
  Frame();
  Frame([] { Click({0.0f, 0.0f}, false); });
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(TakeErrors().empty());
}

// Records drags with where the pointer was.
class DragLog : public Component, public PressListener {
 public:
  std::vector<std::string>* heard = nullptr;
  void OnPressed() override { heard->push_back("press"); }
  void OnDragged() override {
    const glm::vec2 p = Picking::pointerPosition();
    heard->push_back("drag " + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)));
  }
  void OnReleased() override { heard->push_back("release"); }
};

TEST_F(PickingTest, AHeldPointerThatMovesDragsThePressedObject) {
  MakeBox("Marker", {0.0f, 0.0f, 0.0f}).AddComponent<DragLog>().heard = &heard;
  Frame();
  struct Step {
    std::function<void()> feed;
    std::vector<std::string> heard;
  };
  const Step steps[] = {
      {[] {
         Click({0.0f, 0.0f}, true);
       },
       {"press"}},
      {[] {}, {}},  // held still: no drag
      {[] {
         Input::SetMousePosition({300.0f, 40.0f});
       },
       {"drag 300,40"}},
      {[] {
         Input::SetMousePosition({-200.0f, 40.0f});
       },
       {"drag -200,40"}},  // off the object: still its drag
      {[] { Input::SetMouseButton(0, false); }, {"release"}},
      {[] {
         Input::SetMousePosition({10.0f, 10.0f});
       },
       {}},  // not held: nothing
      {[] {
         Input::TouchDown(2, {0.0f, 0.0f});
       },
       {"press"}},
      {[] {
         Input::TouchMove(2, {50.0f, 60.0f});
       },
       {"drag 50,60"}},
      {[] { Input::TouchUp(2); }, {"release"}},
  };
  for (const Step& s : steps) {
    Frame(s.feed);
    EXPECT_EQ(heard, s.heard);
  }
}

TEST_F(PickingTest, PressesAndPointerHitsKeepToTheLayersGiven) {
  GameObject& ground = MakeBox("Ground", {0.0f, 0.0f, 0.0f});
  ground.layer = 8;
  GameObject& item = MakeBox("Item", {0.0f, 0.0f, 3.0f});  // nearer along the ray
  item.layer = 2;
  item.AddComponent<DragLog>().heard = &heard;
  Frame();
  auto hit = Picking::PointerHit({0.0f, 0.0f}, 100.0f, LayerBit(8));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject().name, "Ground");
  EXPECT_EQ(Picking::PointerHit({0.0f, 0.0f}, 100.0f, kAllLayers)->gameObject().name, "Item");
  EXPECT_FALSE(Picking::PointerHit({0.0f, 0.0f}, 5.0f, LayerBit(8)));  // beyond the distance
  Picking::SetPressLayers(LayerBit(8));
  Frame([] { Click({0.0f, 0.0f}, true); });
  EXPECT_EQ(Picking::pressedObject()->name, "Ground");
  EXPECT_TRUE(heard.empty());
  Frame([] { Input::SetMouseButton(0, false); });
  Picking::SetPressLayers(kAllLayers);
  Frame([] { Click({0.0f, 0.0f}, true); });
  EXPECT_EQ(heard, std::vector<std::string>{"press"});
}

}  // namespace
}  // namespace lark::test
