// Pausing FarmLand and the hints of a first drive, on the level's real interface. The pictures
// are made on request:
//   LARKSPUR_PICTURES_DIR=docs/screenshots xvfb-run -a -s "-screen 0 1280x720x24"
//       build/tests/test_content_levels --gtest_filter='FarmLandPausePictures.*'
// (pause-panel.png, pause-settings.png, driving-hints.png)
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "LevelFixture.h"
#include "PictureWindow.h"
#include "app/Application.h"
#include "audio/Audio.h"
#include "core/Runtime.h"
#include "input/Input.h"
#include "interface/DrivingHints.h"
#include "interface/PauseController.h"
#include "store/SettingsStore.h"
#include "train/TrainController.h"

namespace larkspur::content {
namespace {

using lark::Input;
using lark::Runtime;

struct FarmLandPause : LevelFixture {
  void SetUp() override {
    LevelFixture::SetUp();
    Input::ResetAll();
    Load();
  }
  void TearDown() override {
    Input::ResetAll();
    LevelFixture::TearDown();
  }
  void Load() {
    ASSERT_TRUE(Runtime::Get().LoadScene("FarmLand"));
    Frames(2);
  }
  static TrainController& Player() { return *lark::FindTagged("Player")->FindComponent<TrainController>(); }
  static PauseController& Pause() { return *Runtime::Get().FindFirst<PauseController>(); }
  static DrivingHints& Hints() { return *Runtime::Get().FindFirst<DrivingHints>(); }
  // One frame with `key` pressed in it, and one with it let go.
  static void Press(const std::string& key) {
    Input::BeginFrame();
    Input::SetKey(key, true);
    Frames(1);
    Input::BeginFrame();
    Input::SetKey(key, false);
    Frames(1);
  }
  static glm::vec3 TrainAt() { return Player().gameObject().transform.position(); }
};

TEST_F(FarmLandPause, PHoldsTheLevelWhereItIsAndResumesWithoutAJump) {
  Hints().Dismiss();
  TrainController& train = Player();
  train.CurrentSpeed = 20.0f;
  Frames(30);
  Press("p");
  PauseController& pause = Pause();
  ASSERT_TRUE(pause.Paused);
  EXPECT_TRUE(PauseController::AnyPaused());
  EXPECT_TRUE(pause.PausePanel->ActiveFlag());
  EXPECT_TRUE(lark::Audio::paused());
  const glm::vec3 at = TrainAt();
  const double gameTime = Runtime::Get().GameTime();
  const float distance = TrainController::DistanceTraveled;
  Frames(180);
  EXPECT_EQ(TrainAt(), at);
  EXPECT_EQ(Runtime::Get().GameTime(), gameTime);
  EXPECT_EQ(TrainController::DistanceTraveled, distance);
  // Driving keys do nothing meanwhile.
  const float speed = train.CurrentSpeed;
  Press("d");
  EXPECT_EQ(train.CurrentSpeed, speed);
  // Escape resumes (it does not leave the level while paused); the next frame moves the train
  // by one frame's run, not by the paused time.
  Press("escape");
  EXPECT_FALSE(pause.Paused);
  EXPECT_FALSE(pause.PausePanel->ActiveFlag());
  EXPECT_FALSE(lark::Audio::paused());
  EXPECT_EQ(Runtime::Get().TimeScale(), 1.0f);
  EXPECT_EQ(Runtime::Get().activeScene().name(), "FarmLand");
  const glm::vec3 before = TrainAt();
  Frames(1);
  EXPECT_GT(glm::distance(TrainAt(), before), 0.0f);
  EXPECT_LT(glm::distance(TrainAt(), before), 1.0f);
}

TEST_F(FarmLandPause, LosingTheWindowsFocusPausesOnlyWhenTheSettingSaysSo) {
  Hints().Dismiss();
  struct Case {
    const char* stored;  // nullptr: absent
    bool paused;
  } cases[] = {{nullptr, false}, {"False", false}, {"True", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "absent");
    if (c.stored)
      lark::SettingsStore::SetString("PauseOnFocusLoss", c.stored);
    else
      lark::SettingsStore::DeleteKey("PauseOnFocusLoss");
    lark::Application::focusChanged.Raise(false);
    Frames(1);
    EXPECT_EQ(Pause().Paused, c.paused);
    lark::Application::focusChanged.Raise(true);
    Frames(1);
    EXPECT_EQ(Pause().Paused, c.paused);  // it stays paused until the player resumes
    Pause().Resume();
  }
}

TEST_F(FarmLandPause, ThePanelsToggleStoresTheSettingAndBackToMenuLeavesTheClockRunning) {
  Hints().Dismiss();
  PauseController& pause = Pause();
  pause.Pause();
  pause.ToggleSettings();
  EXPECT_TRUE(pause.SettingsPart->ActiveFlag());
  EXPECT_FALSE(pause.ButtonsPart->ActiveFlag());
  pause.PauseOnFocusLoss->SetOn(true);
  EXPECT_EQ(lark::SettingsStore::GetString("PauseOnFocusLoss"), "True");
  EXPECT_EQ(lark::SettingsStore::PendingChanges(), 0u);  // saved at once
  pause.BackToMenu();
  EXPECT_EQ(Runtime::Get().TimeScale(), 1.0f);
  EXPECT_FALSE(PauseController::AnyPaused());
  Frames(5);
  EXPECT_NE(Runtime::Get().activeScene().name(), "FarmLand");
}

TEST_F(FarmLandPause, TheHintsShowOnTheFirstDriveOnlyUntilAskedForAgain) {
  DrivingHints& hints = Hints();
  ASSERT_TRUE(hints.Showing);
  EXPECT_TRUE(hints.HintsPanel->ActiveFlag());
  // The lever layout is the default: the speed line names the lever.
  EXPECT_NE(hints.SpeedHint->text().find("lever"), std::string::npos) << hints.SpeedHint->text();
  Press("space");
  EXPECT_FALSE(hints.Showing);
  EXPECT_EQ(lark::SettingsStore::GetInt("DrivingHintsShown"), 1);
  Load();
  EXPECT_FALSE(Hints().Showing);
  // From the pause panel they come back for this drive without clearing the flag.
  Pause().Pause();
  Pause().ShowHints();
  EXPECT_TRUE(Hints().Showing);
  Frames(1);
  Press("p");  // the press goes to the hints, the level stays paused
  EXPECT_FALSE(Hints().Showing);
  EXPECT_TRUE(Pause().Paused);
  Pause().Resume();
  DrivingHints::ShowAgain();
  Load();
  EXPECT_TRUE(Hints().Showing);
}

TEST(FarmLandPausePictures, PanelSettingsAndHints) {
  const std::filesystem::path dir = larkspur::test::PicturesDir();
  if (dir.empty()) GTEST_SKIP() << "set LARKSPUR_PICTURES_DIR and run under a display";
  larkspur::test::PictureWindow window("lark-pause-pictures");
  lark::Application& app = window.app();
  ASSERT_TRUE(app.Open());
  ASSERT_TRUE(Runtime::Get().LoadScene("FarmLand"));
  for (int i = 0; i < 30; ++i) app.RunFrame(1.0 / 60);
  auto shoot = [&](const char* name) {
    for (int i = 0; i < 5; ++i) app.RunFrame(1.0 / 60);
    EXPECT_EQ(larkspur::test::Snapshot(app, dir / name), (dir / name).string());
  };
  PauseController& pause = *Runtime::Get().FindFirst<PauseController>();
  pause.Pause();
  shoot("pause-panel.png");
  pause.ToggleSettings();
  shoot("pause-settings.png");
  pause.Resume();
  Runtime::Get().FindFirst<DrivingHints>()->Show();
  shoot("driving-hints.png");
}

}  // namespace
}  // namespace larkspur::content
