#include <gtest/gtest.h>

#include "input/Bindings.h"
#include "input/Input.h"

namespace lark::test {
namespace {

struct BindingsTest : ::testing::Test {
  void SetUp() override {
    Input::ResetAll();
    Bindings::SetActions({{"Horn", "Controls.Horn", {"left ctrl", "right ctrl"}, "Fire3"},
                          {"Bell", "Controls.Bell", {"b"}, "Fire4"},
                          {"Camera", "Controls.Camera", {}, "Vertical3+"}},
                         {{"escape", "Controls.Escape"}});
  }
  void TearDown() override {
    Bindings::SetActions({});
    Input::ResetAll();
  }
};

TEST_F(BindingsTest, RebindingRefusesWhatAnotherActionOrTheGameHolds) {
  struct Case {
    const char* action;
    BindingDevice device;
    const char* input;
    bool accepted;
    const char* conflict;
  };
  const Case cases[] = {
      {"Horn", BindingDevice::Keyboard, "h", true, ""},
      {"Horn", BindingDevice::Keyboard, "b", false, "Bell"},
      {"Horn", BindingDevice::Keyboard, "escape", false, "Controls.Escape"},
      {"Horn", BindingDevice::Keyboard, "left ctrl", true, ""},  // its own key
      {"Horn", BindingDevice::Keyboard, "no such key", false, ""},
      {"Horn", BindingDevice::Controller, "Fire4", false, "Bell"},
      {"Horn", BindingDevice::Controller, "Fire8", true, ""},
      {"Horn", BindingDevice::Controller, "Vertical3+", false, "Camera"},
      {"Horn", BindingDevice::Controller, "Sideways9", false, ""},
      {"Whistle", BindingDevice::Keyboard, "w", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.action) + " " + c.input);
    SetUp();
    const RebindResult r = Bindings::Rebind(c.action, c.device, c.input);
    EXPECT_EQ(r.accepted, c.accepted) << r.message;
    EXPECT_EQ(r.conflict, c.conflict);
    if (!r.accepted) {
      EXPECT_FALSE(r.message.empty());
      EXPECT_EQ(Bindings::KeysText("Horn"), "left ctrl,right ctrl") << "a refusal changes nothing";
      EXPECT_EQ(Bindings::Pad("Horn"), "Fire3");
    }
  }
  SetUp();
  EXPECT_EQ(Bindings::Rebind("Horn", BindingDevice::Keyboard, "b").message, "B is already used by Bell");
}

TEST_F(BindingsTest, ARebindingReplacesTheKeysAndResetBringsBackTheDefaults) {
  ASSERT_TRUE(Bindings::Rebind("Horn", BindingDevice::Keyboard, "h").accepted);
  ASSERT_TRUE(Bindings::Rebind("Bell", BindingDevice::Controller, "Fire1").accepted);
  Input::BeginFrame();
  Input::SetKey("left ctrl", true);
  EXPECT_FALSE(Bindings::KeyWentDown("Horn")) << "the old key is free";
  Input::SetKey("h", true);
  EXPECT_TRUE(Bindings::KeyWentDown("Horn"));
  EXPECT_EQ(Bindings::ActionUsing(BindingDevice::Keyboard, "left ctrl"), "");
  Bindings::ResetToDefaults();
  EXPECT_EQ(Bindings::KeysText("Horn"), "left ctrl,right ctrl");
  EXPECT_EQ(Bindings::Pad("Bell"), "Fire4");
  EXPECT_TRUE(Bindings::KeyWentDown("Horn"));
}

TEST_F(BindingsTest, ControllerInputsAreHeldButtonsOrAxesPastHalfWay) {
  Input::BeginFrame();
  Input::SetAxisOverride("Vertical3", 0.4f);
  EXPECT_FALSE(Bindings::PadHeld("Camera"));
  Input::SetAxisOverride("Vertical3", 0.6f);
  EXPECT_TRUE(Bindings::PadHeld("Camera"));
  Input::SetAxisOverride("Vertical3", -0.6f);
  EXPECT_FALSE(Bindings::PadHeld("Camera"));
  Input::SetButtonOverride("Fire3", true);
  EXPECT_TRUE(Bindings::PadHeld("Horn"));
}

TEST_F(BindingsTest, RestoringAStoredFormChecksEveryInput) {
  std::string error;
  EXPECT_TRUE(Bindings::Restore("Horn", BindingDevice::Keyboard, "h,j", &error));
  EXPECT_EQ(Bindings::KeysText("Horn"), "h,j");
  EXPECT_FALSE(Bindings::Restore("Horn", BindingDevice::Keyboard, "h,b", &error));
  EXPECT_NE(error.find("Bell"), std::string::npos) << error;
  EXPECT_FALSE(Bindings::Restore("Horn", BindingDevice::Keyboard, "h,\x01", &error));
  EXPECT_EQ(Bindings::KeysText("Horn"), "h,j") << "a refused form changes nothing";
  EXPECT_TRUE(Bindings::Restore("Horn", BindingDevice::Keyboard, "", &error));
  EXPECT_TRUE(Bindings::Keys("Horn").empty()) << "an action may be left without keys";
}

}  // namespace
}  // namespace lark::test
