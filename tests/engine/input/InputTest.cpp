#include <gtest/gtest.h>

#include "input/Input.h"

namespace lark::test {
namespace {

TEST(InputState, KeysGoDownHoldAndGoUpOverFrames) {
  Input::ResetAll();
  Input::BeginFrame();
  Input::SetKey("space", true);
  EXPECT_TRUE(Input::GetKeyDown("space"));
  EXPECT_TRUE(Input::GetKey("space"));
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetKeyDown("space"));
  EXPECT_TRUE(Input::GetKey("space"));
  Input::SetKey("space", false);
  EXPECT_TRUE(Input::GetKeyUp("space"));
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetKeyUp("space"));
}

TEST(InputState, NamedAxesAndButtonsFollowTheMapping) {
  struct Case {
    const char* axis;
    std::function<void()> feed;
    float expected;
  };
  const Case cases[] = {
      {"Horizontal", [] { Input::SetKey("d", true); }, 1.0f},
      {"Vertical", [] { Input::SetKey("s", true); }, -1.0f},
      {"Vertical", [] { Input::SetPadAxis(PadAxis::LeftY, -1.0f); }, 1.0f},
      {"Horizontal3", [] { Input::SetPadButton(PadButton::DpadLeft, true); }, -1.0f},
      {"Vertical3", [] { Input::SetPadAxis(PadAxis::RightY, 0.1f); }, 0.0f},  // dead zone
      {"Mouse X", [] { Input::SetMousePosition({20, 0}); }, 2.0f},
      {"Vertical2", [] { Input::SetPadAxis(PadAxis::TriggerRight, 0.75f); }, 0.75f},
  };
  for (const auto& c : cases) {
    Input::ResetAll();
    Input::BeginFrame();
    c.feed();
    EXPECT_FLOAT_EQ(Input::GetAxis(c.axis), c.expected) << c.axis;
  }
  Input::ResetAll();
  Input::BeginFrame();
  Input::SetPadButton(PadButton::A, true);
  EXPECT_TRUE(Input::GetButtonDown("Fire1"));
  Input::SetButtonOverride("Fire9", true);
  EXPECT_TRUE(Input::GetButton("Fire9"));
  Input::TouchDown(3, {10, 10});
  EXPECT_TRUE(Input::GetButtonDown("MouseClick"));
  EXPECT_EQ(Input::touchCount(), 1);
  Input::BeginFrame();
  Input::TouchMove(3, {15, 12});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(5, 2));
  Input::TouchUp(3);
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
}  // namespace lark::test
