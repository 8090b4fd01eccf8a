// Rebinding the driving controls on the options screen's controls panel, and the bindings
// kept in the store across a restart.
#include "MenuFixture.h"
#include "audio/Audio.h"
#include "foundation/DrivingActions.h"
#include "input/Bindings.h"
#include "menu/PlayerOptionsController.h"
#include "menu/PlayerSettings.h"

namespace larkspur::test {
namespace {

using lark::Bindings;
using lark::SettingsStore;
namespace ui = lark::ui;

void BuildControls(lark::Scene& s) {
  auto& c = s.CreateObject("Options").AddComponent<PlayerOptionsController>();
  auto& canvas = s.CreateObject("Canvas");
  canvas.AddComponent<ui::Canvas>();
  c.ControlsMessage = &ui::AddText(canvas, "Message", {}, "");
  LoadDrivingBindings();
  for (const lark::BindingAction& a : Bindings::actions()) {
    c.ActionLabels.push_back(&ui::AddText(canvas, a.name + "Label", {}, ""));
    c.KeyCaptions.push_back(&ui::AddText(canvas, a.name + "Key", {}, ""));
    c.PadCaptions.push_back(&ui::AddText(canvas, a.name + "Pad", {}, ""));
  }
  c.MasterVolumeSlider = &ui::AddSlider(canvas, "Master", {}, 0, 100, 100);
  c.MusicVolumeSlider = &ui::AddSlider(canvas, "Music", {}, 0, 100, 100);
  c.PauseToggle = &ui::AddToggle(canvas, "Pause", {}, "", false);
  c.WindowDropdown = &ui::AddDropdown(canvas, "Window", {}, {});
}

struct ControlsTest : MenuTest {
  void SetUp() override {
    MenuTest::SetUp();
    lark::Runtime::Get().RegisterScene({"Options", 3, "", BuildControls});
  }
  void TearDown() override {
    lark::Audio::Reset();
    MenuTest::TearDown();
  }
  static PlayerOptionsController& Open() {
    EXPECT_TRUE(lark::Runtime::Get().LoadScene("Options"));
    Frames(1);
    return *lark::Runtime::Get().FindFirst<PlayerOptionsController>();
  }
  // A frame in which `key` goes down (and comes up again in the next).
  static void Press(const std::string& key) {
    lark::Input::BeginFrame();
    lark::Input::SetKey(key, true);
    lark::Runtime::Get().Step(1.0 / 60);
    lark::Input::BeginFrame();
    lark::Input::SetKey(key, false);
    lark::Runtime::Get().Step(1.0 / 60);
  }
  static std::size_t Row(const std::string& action) {
    const auto& a = Bindings::actions();
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (a[i].name == action) return i;
    }
    return a.size();
  }
};

TEST_F(ControlsTest, TheListShowsEveryActionWithItsDefaultBindings) {
  PlayerOptionsController& c = Open();
  const std::size_t horn = Row(actions::Horn);
  ASSERT_LT(horn, c.KeyCaptions.size());
  EXPECT_EQ(c.ActionLabels[horn]->text(), "Horn");
  EXPECT_EQ(c.KeyCaptions[horn]->text(), "Left Ctrl / Right Ctrl");
  EXPECT_EQ(c.PadCaptions[horn]->text(), "X");
  EXPECT_EQ(c.KeyCaptions[Row(actions::ChangeEngine)]->text(), "Up / W / S / Down");
  EXPECT_EQ(c.KeyCaptions[Row(actions::Brake)]->text(), "-");
}

// Pressing the new key binds it and stores it at once; a key another action holds is refused
// with that action named, Escape gives up, and the reset brings every default back.
TEST_F(ControlsTest, RebindingTakesTheNextKeyAndRefusesOneInUse) {
  struct Case {
    const char* key;
    const char* keysAfter;   // the horn's keys afterwards
    const char* stored;      // "KeysHorn" afterwards ("(absent)": not written)
    const char* messageHas;  // part of the message shown
  };
  const Case cases[] = {
      {"h", "h", "h", "Horn: H"},
      {"b", "left ctrl,right ctrl", "(absent)", "B is already used by Bell"},
      {"1", "left ctrl,right ctrl", "(absent)", "the camera views"},
      {"escape", "left ctrl,right ctrl", "(absent)", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    SettingsStore::DeleteKey(keys::BindingKeys(actions::Horn));
    PlayerOptionsController& p = Open();
    p.RebindKey(actions::Horn);
    EXPECT_NE(p.ControlsMessage->text().find("Horn"), std::string::npos) << "the prompt names the action";
    Press(c.key);
    EXPECT_EQ(p.RebindingAction, "");
    EXPECT_EQ(Bindings::KeysText(actions::Horn), c.keysAfter);
    const std::string k = keys::BindingKeys(actions::Horn);
    EXPECT_EQ(SettingsStore::HasKey(k) ? SettingsStore::GetString(k) : "(absent)", c.stored);
    EXPECT_NE(p.ControlsMessage->text().find(c.messageHas), std::string::npos) << p.ControlsMessage->text();
  }
  PlayerOptionsController& p = Open();
  p.RebindKey(actions::Horn);
  Press("h");
  ASSERT_EQ(Bindings::KeysText(actions::Horn), "h");
  p.ResetControls();
  EXPECT_EQ(Bindings::KeysText(actions::Horn), "left ctrl,right ctrl");
  EXPECT_EQ(SettingsStore::GetString(keys::BindingKeys(actions::Horn)), "left ctrl,right ctrl");
  EXPECT_EQ(p.KeyCaptions[Row(actions::Horn)]->text(), "Left Ctrl / Right Ctrl");
}

TEST_F(ControlsTest, AControllerButtonIsBoundByPressingIt) {
  PlayerOptionsController& p = Open();
  p.RebindPad(actions::Horn);
  Frames(1);
  lark::Input::BeginFrame();
  lark::Input::SetPadButton(lark::PadButton::LeftStick, true);  // "Fire8"
  lark::Runtime::Get().Step(1.0 / 60);
  EXPECT_EQ(Bindings::Pad(actions::Horn), "Fire8");
  EXPECT_EQ(SettingsStore::GetString(keys::BindingPad(actions::Horn)), "Fire8");
  EXPECT_EQ(p.PadCaptions[Row(actions::Horn)]->text(), "L3");
}

// The bindings come back from the device after a restart; a stored binding that cannot be
// used is one error line and leaves that action its default.
TEST_F(ControlsTest, StoredBindingsSurviveARestart) {
  Open().RebindKey(actions::Horn);
  Press("h");
  ASSERT_TRUE(SettingsStore::Save());
  // A swap over two actions: the bell takes the horn's old key once the horn has let it go.
  SettingsStore::SetString(keys::BindingKeys(actions::Bell), "left ctrl");
  SettingsStore::SetString(keys::BindingKeys(actions::ChangeCars), "zz top");
  ASSERT_TRUE(SettingsStore::Save());
  SettingsStore::Close();
  Bindings::SetActions({});
  SettingsStore::Open(dir.string());
  lark::Log::ClearCaptured();
  LoadDrivingBindings();
  EXPECT_EQ(Bindings::KeysText(actions::Horn), "h");
  EXPECT_EQ(Bindings::KeysText(actions::Bell), "left ctrl");
  EXPECT_EQ(Bindings::KeysText(actions::ChangeCars), "c");
  EXPECT_TRUE(Logged("Error in stored controls: KeysChangeCars", lark::LogLevel::Error));
}

TEST_F(ControlsTest, VolumesAndThePauseAreStoredAndApplied) {
  PlayerOptionsController& p = Open();
  p.MasterVolumeSlider->SetValue(40);
  p.MusicVolumeSlider->SetValue(25);
  p.PauseToggle->SetOn(true);
  EXPECT_FLOAT_EQ(lark::Audio::masterVolume(), 0.4f);
  EXPECT_FLOAT_EQ(lark::Audio::groupVolume(lark::AudioGroup::Music), 0.25f);
  EXPECT_FLOAT_EQ(SettingsStore::GetFloat(keys::MasterVolume), 0.4f);
  EXPECT_EQ(SettingsStore::GetString(keys::PauseOnFocusLoss), "True");
  const PlayerSettings fresh = [] {
    SettingsStore::DeleteKey(keys::PauseOnFocusLoss);
    return PlayerSettings::Read();
  }();
  EXPECT_EQ(fresh.pauseOnFocusLoss, PlayerSettings::IsPhone()) << "absent: on on a phone only";
  EXPECT_FLOAT_EQ(fresh.effectsVolume, 1.0f);
}

// The display choice: fullscreen, a window kept at its size, or one of the sizes offered.
TEST_F(ControlsTest, TheDisplayChoiceStoresFullscreenOrAWindowSize) {
  struct Case {
    int index;
    const char* fullscreen;
    int width;  // stored "WindowWidth"
    int shown;  // the choice shown when the screen opens again: a window's size if it is offered
  };
  for (Case c :
       {Case{2, "False", 1280, 2}, Case{0, "True", 1280, 0}, Case{1, "False", 1280, 2}, Case{4, "False", 1920, 4}}) {
    SCOPED_TRACE(c.index);
    PlayerOptionsController& p = Open();
    p.WindowDropdown->SetValue(c.index);
    EXPECT_EQ(SettingsStore::GetString(keys::Fullscreen), c.fullscreen);
    EXPECT_EQ(SettingsStore::GetInt(keys::WindowWidth), c.width);
    EXPECT_EQ(Open().WindowDropdown->value(), c.shown);
  }
}

}  // namespace
}  // namespace larkspur::test
