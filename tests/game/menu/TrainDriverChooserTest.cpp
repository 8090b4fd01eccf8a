// The driver chooser: the drivers a kind offers (a locked one skipped until its key exists
// when the scene opens), the first driver shown for an engine, the buttons, the stored index
// and the dance cycle.
#include <gtest/gtest.h>

#include "anim/ProceduralClips.h"
#include "game/train/TrainFixture.h"
#include "menu/TrainChooser.h"
#include "menu/TrainDriverChooser.h"
#include "ui/Button.h"

namespace larkspur::test {
namespace {

// Drives a TrainDriverChooser in a scene built by hand and judges it by which figure is active.
// Build makes three driver lists with matching figures, picks the engine's kind and runs a frame.
// Raising TrainChooser::OnChangedEngine then makes the chooser show a first driver, and
// NextDriver, PrevDriver or Dance go on from there. Shown turns the active flags back into an
// index, so `figures` must keep the same order as the chooser's lists.
struct DriverChooserTest : TrainTest {
  TrainDriverChooser* chooser = nullptr;
  EngineInfo* engine = nullptr;
  std::vector<lark::GameObject*> figures[3];  // by kind: 0 steam, 1 freight, 2 commuter

  // Lists of `sizes` drivers per kind; the freight list's third needs "UnlockedDriverVest".
  void Build(std::array<int, 3> sizes, int kind) {
    auto& rt = lark::Runtime::Get();
    // A test may call Build more than once on one fixture, and pointers from the earlier scene
    // must not be counted by Shown.
    for (auto& list : figures) list.clear();
    rt.BeginBatch();  // as in a scene: the drivers wake once their keys are set
    auto& scene = rt.CreateObject("Chooser");
    chooser = &scene.AddComponent<TrainDriverChooser>();
    auto& info = scene.AddComponent<TrainInfo>();
    engine = &scene.AddComponent<EngineInfo>();
    engine->DriverIndex = kind;
    info.CurrentTrainInformation = *engine;
    chooser->TrainInformation = info;
    chooser->NextDriverButton = rt.CreateObject("Next").AddComponent<lark::ui::Button>();
    chooser->PrevDriverButton = rt.CreateObject("Prev").AddComponent<lark::ui::Button>();
    for (int k = 0; k < 3; ++k) {
      auto& list = chooser->DriversOfKind(k);
      for (int i = 0; i < sizes[static_cast<std::size_t>(k)]; ++i) {
        auto& slot = rt.CreateObject("Driver " + std::to_string(k) + "-" + std::to_string(i));
        // The figure is a child of the slot that carries TrainDriverInfo, so hiding the figure
        // leaves the driver's own component active.
        auto& figure = rt.CreateObject("Figure", &slot);
        // Starts hidden, so any figure that Shown finds was switched on by the chooser.
        figure.SetActiveFlag(false);
        auto& animator = figure.AddComponent<lark::Animator>();
        animator.SetController(lark::anim::DriverDances());
        auto& d = slot.AddComponent<TrainDriverInfo>();
        d.Driver = figure;
        d.DriverAnimator = animator;
        if (k == 1 && i == 2) d.UnlockPlayerPrefKey = "UnlockedDriverVest";
        list.emplace_back(&d);
        figures[k].push_back(&figure);
      }
    }
    rt.EndBatch();
    Frames(1);
  }
  // Returns -1 when no figure of the kind is active. A second active figure fails the test but
  // does not stop the loop.
  int Shown(int kind) const {
    int shown = -1;
    for (std::size_t i = 0; i < figures[kind].size(); ++i) {
      if (figures[kind][i]->ActiveFlag()) {
        EXPECT_EQ(shown, -1) << "two drivers shown";
        shown = static_cast<int>(i);
      }
    }
    return shown;
  }
};

TEST_F(DriverChooserTest, TheDriversOfTheKindInTurnSkippingALockedOne) {
  struct Case {
    const char* what;
    bool vestKey;
    std::vector<int> shownAfterEngineThenNexts;
    std::vector<int> prevs;  // from the engine's first driver
    bool buttons;
  };
  for (const Case& c :
       {Case{"150 points", false, {1, 0, 1, 0}, {0, 1}, true}, Case{"200 points", true, {1, 2, 0, 1}, {0, 2}, true}}) {
    // gtest has already run SetUp once and runs TearDown again after the last case, so both must
    // bear being called twice in a row.
    SetUp();
    // Stored before Build, because a driver's lock is settled when the scene opens.
    if (c.vestKey) lark::SettingsStore::SetInt("UnlockedDriverVest", 1);
    Build({2, 3, 2}, 1);
    TrainChooser::OnChangedEngine.Raise();
    std::vector<int> seen{Shown(1)};
    // Entry 0 came from the engine change, so the calls to NextDriver start at entry 1. Without
    // the key, index 2 is stepped over: 1, 0, 1, 0.
    for (std::size_t i = 1; i < c.shownAfterEngineThenNexts.size(); ++i) {
      chooser->NextDriver();
      seen.push_back(Shown(1));
      EXPECT_EQ(lark::SettingsStore::GetInt("SelectedDriverIndex"), seen.back()) << c.what;
    }
    EXPECT_EQ(seen, c.shownAfterEngineThenNexts) << c.what;
    // Goes back to the engine's first driver, 1. The locked walk ended at 0, and going back from
    // there would give 1, 0 instead of the expected 0, 1.
    TrainChooser::OnChangedEngine.Raise();
    std::vector<int> back;
    for (std::size_t i = 0; i < c.prevs.size(); ++i) {
      chooser->PrevDriver();
      back.push_back(Shown(1));
    }
    EXPECT_EQ(back, c.prevs) << c.what;
    Frames(1);
    EXPECT_EQ(chooser->NextDriverButton->gameObject().ActiveFlag(), c.buttons) << c.what;
    EXPECT_EQ(Shown(0), -1);
    EXPECT_EQ(Shown(2), -1);
    TearDown();
  }
}

TEST_F(DriverChooserTest, AKindWithOneDriverHidesTheButtonsAndAlwaysShowsIt) {
  Build({1, 3, 2}, 0);
  // Freight starts at driver 1 in the test above. A list of one has only index 0, so repeated
  // resets and engine changes must stay there.
  for (int step = 0; step < 3; ++step) {
    chooser->SetDriverToZero();
    EXPECT_EQ(lark::SettingsStore::GetInt("SelectedDriverIndex"), 0);
    TrainChooser::OnChangedEngine.Raise();
    EXPECT_EQ(Shown(0), 0);
    EXPECT_EQ(chooser->SelectedDriverIndex, 0);
  }
  Frames(1);
  EXPECT_FALSE(chooser->NextDriverButton->gameObject().ActiveFlag());
  EXPECT_FALSE(chooser->PrevDriverButton->gameObject().ActiveFlag());
}

TEST_F(DriverChooserTest, AnEmptyListIsLoggedAndShowsNobody) {
  Build({2, 3, 0}, 2);
  // Drops what Build logged, so the search below sees only the lines from the engine change.
  lark::Log::ClearCaptured();
  TrainChooser::OnChangedEngine.Raise();
  EXPECT_EQ(Shown(1), -1);
  bool logged = false;
  // rfind with position 0 is a starts-with test; the exception's own text after the colon is left
  // open.
  for (const auto& l : lark::Log::TakeCaptured())
    logged |= l.text.rfind("Exception in TrainDriverChooser while selecting next Commuter Train driver: ", 0) == 0;
  EXPECT_TRUE(logged);
}

TEST_F(DriverChooserTest, DanceCyclesStandingDanceSecondDanceStanding) {
  Build({2, 3, 2}, 1);
  TrainChooser::OnChangedEngine.Raise();
  // Taken after the engine change, which selects the driver; no later step changes the driver, so
  // the reference stays the right one.
  lark::Animator& shown = *chooser->TrainDriverAnimator;
  // The figure begins standing, so the third call returns to "Idle" and the fourth proves that the
  // cycle starts over.
  const char* states[] = {"Dance", "Bboy", "Idle", "Dance"};
  for (const char* state : states) {
    chooser->Dance();
    Frames(1);
    EXPECT_EQ(shown.currentStateName(), state);
  }
}

}  // namespace
}  // namespace larkspur::test
