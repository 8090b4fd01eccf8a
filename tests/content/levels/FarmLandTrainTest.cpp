// The trains of FarmLand with their attached pieces: the tender of a steam engine and the
// second engine, on the level's real roster.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "LevelFixture.h"
#include "audio/AudioSource.h"
#include "core/Log.h"
#include "core/Runtime.h"
#include "foundation/StoredKeys.h"
#include "interface/GUIController.h"
#include "render/MeshRenderer.h"
#include "roster/DoubleEngines.h"
#include "roster/RosterRecords.h"
#include "roster/Tenders.h"
#include "sounds/SoundLibrary.h"
#include "spline/SplineFollower.h"
#include "store/SettingsStore.h"
#include "train/SparksController.h"
#include "train/TrainController.h"
#include "ui/Button.h"

namespace larkspur::content {
namespace {

using lark::Runtime;

struct FarmLandTrains : LevelFixture {
  void SetUp() override {
    LevelFixture::SetUp();
    ASSERT_TRUE(Runtime::Get().LoadScene("FarmLand"));
    Frames(2);
    lark::Log::ClearCaptured();
  }
  static TrainController& Player() { return *lark::FindTagged("Player")->FindComponent<TrainController>(); }
  static TrainController& Opposite() {
    for (auto* tc : Runtime::Get().FindAll<TrainController>(lark::Inactive::Include)) {
      if (tc->IsOppositeTrain) return *tc;
    }
    throw std::runtime_error("FarmLand has no opposite train");
  }
  // Lines of the log so far that are errors or name a missing piece of the train.
  static std::vector<std::string> TrainFaults() {
    std::vector<std::string> out;
    for (const auto& l : lark::Log::TakeCaptured()) {
      if (l.level == lark::LogLevel::Error || l.text.find("Spawn Tender") != std::string::npos ||
          l.text.find("CoupleLogic in CartSpacer") != std::string::npos ||
          l.text.find("DoubleEngine") != std::string::npos)
        out.push_back(l.text);
    }
    return out;
  }
  static void ChangeTo(TrainController& tc, int engine) {
    tc.SelectedEngine = engine - 1;
    tc.ChangeEngines();
    ASSERT_EQ(tc.SelectedEngine, engine);
  }
};

// The Flying Scotsman drives off with its tender: the tender spawns on the train's tender
// follower, which keeps its gap behind the engine while the train runs, and nothing in the
// log complains, frame after frame.
TEST_F(FarmLandTrains, TheFlyingScotsmanRunsWithItsTenderBehindIt) {
  TrainController& tc = Player();
  ChangeTo(tc, 12);
  Frames(1);
  ASSERT_TRUE(tc.MyTenderController);
  TenderController& tender = *tc.MyTenderController;
  ASSERT_TRUE(tender.isTenderActive());
  EXPECT_EQ(tender.CurrentEngineIndex, 12);
  EXPECT_EQ(tender.CurrenTender->name, TenderTemplateName(12) + "(Clone)");
  ASSERT_TRUE(tc.TenderController);
  EXPECT_TRUE(tender.CurrenTender->transform.IsChildOf(tc.TenderController->gameObject().transform));
  const lark::Ref<GUIController> gui = tc.MyGUIController.As<GUIController>();
  ASSERT_TRUE(gui && gui->SpeedSlider);
  gui->SpeedSlider->SetValue(8.0f);
  Frames(600);
  ASSERT_GT(tc.SplineWalkerNew->speed(), 1.0f);
  const lark::SplineFollower& engine = *tc.SplineWalkerNew;
  const lark::SplineFollower& behind = *tc.TenderController;
  double gap = engine.preciseAbsolutePosition() - behind.preciseAbsolutePosition();
  const double length = engine.spline()->preciseLength();
  if (gap < 0) gap += length;
  EXPECT_NEAR(gap, kTenderGap, 0.1);
  EXPECT_TRUE(TrainFaults().empty()) << TrainFaults().front();
  // The next engine has no tender: it goes with the old engine.
  ChangeTo(tc, 13);
  Frames(1);
  EXPECT_FALSE(tender.isTenderActive());
}

// Every engine of the roster that the level shows spawns with the tender its record asks
// for, and no change logs a failure.
TEST_F(FarmLandTrains, EveryEngineChangeBringsTheRightTenderWithoutAFault) {
  TrainController& tc = Player();
  for (int n = 0; n < kRosterSize; ++n) {
    tc.ChangeEngines();
    Frames(1);
    EXPECT_EQ(tc.MyTenderController->isTenderActive(), TrainController::RosterHasTender(tc.SelectedEngine))
        << "engine " << tc.SelectedEngine;
  }
  const auto faults = TrainFaults();
  EXPECT_TRUE(faults.empty()) << faults.front();
}

// The second engine: none for an engine whose template is the blank one (pressing again
// spawns the blank again), a real one for an engine whose record allows it, mirrored once
// by the opposite train and removed with the player's.
TEST_F(FarmLandTrains, TheSecondEngineIsBlankOrRealAndTheOppositeTrainMirrorsIt) {
  TrainController& tc = Player();
  DoubleEngineController& second = *tc.MyDoubleEngineController;
  ChangeTo(tc, 12);
  for (int press = 0; press < 2; ++press) {
    second.ToggleDoubleEngine();
    EXPECT_FALSE(second.DoubleEngineEnabled) << "press " << press;
    ASSERT_TRUE(second.CurrentDoubleEngine);
    EXPECT_EQ(second.CurrentDoubleEngine->tag, "Blank");
    EXPECT_FALSE(second.ActiveDoubleEngine);
  }
  ChangeTo(tc, 76);
  Frames(1);
  EXPECT_FALSE(second.CurrentDoubleEngine);  // the change removed the blank
  second.ToggleDoubleEngine();
  ASSERT_TRUE(second.DoubleEngineEnabled);
  ASSERT_TRUE(second.ActiveDoubleEngine);
  EXPECT_EQ(second.CurrentDoubleEngine->name, DoubleEngineTemplateName(76) + "(Clone)");
  EXPECT_EQ(second.ActiveDoubleEngine->spline(), tc.SplineWalkerNew->spline());
  DoubleEngineController& mirror = *Opposite().MyDoubleEngineController;
  Frames(3);
  ASSERT_TRUE(mirror.CurrentDoubleEngine);
  const lark::GameObject* mirrored = mirror.CurrentDoubleEngine.Get();
  Frames(3);
  EXPECT_EQ(mirror.CurrentDoubleEngine.Get(), mirrored);  // spawned once, not every frame
  second.ToggleDoubleEngine();
  EXPECT_FALSE(second.DoubleEngineEnabled);
  Frames(1);
  EXPECT_FALSE(mirror.CurrentDoubleEngine);
  EXPECT_FALSE(second.CurrentDoubleEngine);
  const auto faults = TrainFaults();
  EXPECT_TRUE(faults.empty()) << faults.front();
}

// The double-engine buttons show only for an engine that may take a second one, and hide
// while a passenger train stands, so the second engine cannot be toggled during boarding.
TEST_F(FarmLandTrains, TheDoubleEngineButtonsHideWhileAPassengerTrainStands) {
  TrainController& tc = Player();
  DoubleEngineController& second = *tc.MyDoubleEngineController;
  lark::GameObject& oldButton = Runtime::Get().CreateObject("Double Engine Button");
  lark::GameObject& newButton = Runtime::Get().CreateObject("New Double Engine Button");
  second.DoubleEngineButton = oldButton;
  second.NewDoubleEngineButton = newButton;
  struct Case {
    int engine;
    float speed;
    bool shown;
  };
  for (const Case& c : {Case{76, 0.0f, false}, Case{76, 2.0f, true}, Case{12, 2.0f, false}}) {
    ChangeTo(tc, c.engine);
    ASSERT_TRUE(tc.IsPassengerTrain()) << "engine " << c.engine;
    tc.CurrentSpeed = c.speed;
    Frames(1);
    tc.CurrentSpeed = c.speed;
    Frames(1);
    EXPECT_EQ(oldButton.ActiveFlag(), c.shown) << "engine " << c.engine << " at " << c.speed;
    EXPECT_EQ(newButton.ActiveFlag(), c.shown) << "engine " << c.engine << " at " << c.speed;
  }
}

// The driving interface's own double-engine buttons, in both layouts, are the ones the second
// engine's controller shows and hides, and pressing one adds the second engine and removes it.
TEST_F(FarmLandTrains, TheInterfacesDoubleEngineButtonsShowWhereTheRecordAllowsAndTakeTheSecondEngine) {
  TrainController& tc = Player();
  DoubleEngineController& second = *tc.MyDoubleEngineController;
  lark::GameObject* newButton =
      Runtime::Get().Find("DrivingInterface/NewInterface/DoubleEngineButton", lark::Inactive::Include);
  lark::GameObject* oldButton =
      Runtime::Get().Find("DrivingInterface/OldInterface/DoubleEngineButton", lark::Inactive::Include);
  ASSERT_TRUE(newButton && oldButton);
  EXPECT_EQ(second.NewDoubleEngineButton.Get(), newButton);
  EXPECT_EQ(second.DoubleEngineButton.Get(), oldButton);
  struct Case {
    int engine;
    float speed;
    bool shown;
  };
  for (const Case& c : {Case{12, 2.0f, false}, Case{76, 0.0f, false}, Case{76, 2.0f, true}}) {
    ChangeTo(tc, c.engine);
    tc.CurrentSpeed = c.speed;
    Frames(1);
    tc.CurrentSpeed = c.speed;
    Frames(1);
    EXPECT_EQ(newButton->ActiveFlag(), c.shown) << "engine " << c.engine << " at " << c.speed;
    EXPECT_EQ(oldButton->ActiveFlag(), c.shown) << "engine " << c.engine << " at " << c.speed;
  }
  ASSERT_TRUE(newButton->FindComponent<lark::ui::Button>()->Press());
  EXPECT_TRUE(second.DoubleEngineEnabled);
  ASSERT_TRUE(second.CurrentDoubleEngine);
  EXPECT_EQ(second.CurrentDoubleEngine->name, DoubleEngineTemplateName(76) + "(Clone)");
  ASSERT_TRUE(newButton->FindComponent<lark::ui::Button>()->Press());  // the older layout is hidden
  EXPECT_FALSE(second.DoubleEngineEnabled);
  Frames(1);
  EXPECT_FALSE(second.CurrentDoubleEngine);
  EXPECT_TRUE(TrainFaults().empty());
}

// Driving off in FarmLand marks the engine driven; leaving for the menu stores it, and the
// flag survives into the next level start. The doors chime on the player's train each time
// they open or close.
TEST_F(FarmLandTrains, TheEngineDrivenIsStoredAndTheDoorsChime) {
  TrainController& tc = Player();
  ChangeTo(tc, 12);
  Frames(2);
  ASSERT_TRUE(tc.DoorOpenCloseSource);
  ASSERT_EQ(tc.DoorOpenCloseClip, sounds::Get("DoorChime"));
  EXPECT_FALSE(Opposite().DoorOpenCloseSource);
  EXPECT_FALSE(tc.DoorOpenCloseSource->isPlaying());
  // Doors close by themselves on a moving passenger train: stand it first.
  auto* gui = dynamic_cast<GUIController*>(tc.MyGUIController.Get());
  ASSERT_TRUE(gui && gui->SpeedSlider);
  gui->SpeedSlider->SetValue(0.0f);
  Frames(60 * 8);
  ASSERT_EQ(tc.CurrentSpeed, 0.0f);
  tc.ToggleDoorOpen();
  EXPECT_TRUE(tc.DoorOpen);
  EXPECT_TRUE(tc.DoorOpenCloseSource->isPlaying());
  Frames(1);
  tc.ToggleDoorOpen();  // a second chime on top of the first
  EXPECT_FALSE(tc.DoorOpen);
  Frames(60 + 40);
  EXPECT_TRUE(tc.DoorOpenCloseSource->isPlaying());  // the chime lasts 1.8 s
  Frames(60);
  EXPECT_FALSE(tc.DoorOpenCloseSource->isPlaying());

  const std::string name = RosterEngineName(12);
  tc.BackToMenu();
  EXPECT_EQ(lark::SettingsStore::GetString(keys::ACDriven(name)), "True");
  EXPECT_FALSE(lark::SettingsStore::HasKey(keys::ACCrashed(name)));
  EXPECT_FALSE(lark::SettingsStore::HasKey(keys::ACDriven(RosterEngineName(13))));
}

// The player's train throws sparks at its wheels while it brakes at speed, and only then;
// the opposite train has none of its own.
TEST_F(FarmLandTrains, SparksFlyAtTheWheelsWhileThePlayerBrakes) {
  TrainController& tc = Player();
  auto* sparks = tc.gameObject().FindComponent<SparksController>();
  ASSERT_TRUE(sparks);
  ASSERT_FALSE(sparks->Sparks.empty());
  EXPECT_FALSE(Opposite().gameObject().FindComponent<SparksController>());
  auto shown = [&] {
    int n = 0;
    for (const auto& s : sparks->Sparks) n += s->ActiveFlag();
    return n;
  };
  EXPECT_EQ(shown(), 0);
  const lark::Ref<GUIController> gui = tc.MyGUIController.As<GUIController>();
  ASSERT_TRUE(gui);
  tc.CurrentSpeed = 8.0f;
  tc.SplineWalkerNew->SetSpeed(8.0f);
  gui->SetBreaksOn(true);
  Frames(1);
  EXPECT_EQ(shown(), static_cast<int>(sparks->Sparks.size()));
  gui->SetBreaksOn(false);
  Frames(1);
  EXPECT_EQ(shown(), 0);
}

// The sparks move to the bogies of each engine: a short switcher's sit closer together than a
// long six-axle diesel's, and always within the engine's own length.
TEST_F(FarmLandTrains, SparksSitAtTheBogiesOfTheEngineInFront) {
  TrainController& tc = Player();
  auto& sparks = *tc.gameObject().FindComponent<SparksController>();
  auto spread = [&] {
    float lo = 0.0f, hi = 0.0f;
    for (const auto& s : sparks.Sparks) {
      lo = std::min(lo, s->transform.localPosition().z);
      hi = std::max(hi, s->transform.localPosition().z);
    }
    return std::pair{lo, hi};
  };
  std::map<int, float> lengths;
  for (int engine : {0, 9, 5}) {  // GE 70-ton switcher, SD70ACe, SD40-1
    ChangeTo(tc, engine);
    Frames(1);
    const auto [lo, hi] = spread();
    SCOPED_TRACE("engine " + std::to_string(engine));
    EXPECT_LT(lo, -1.0f);
    EXPECT_GT(hi, 1.0f);
    const lark::Bounds body = [&] {
      lark::Bounds b;
      const glm::mat4 toTrain = tc.gameObject().transform.WorldToLocal();
      for (auto* r : tc.currentEngine->FindAllInTree<lark::MeshRenderer>())
        b.Encapsulate(r->bounds().Transformed(toTrain));
      return b;
    }();
    EXPECT_GT(lo, body.min.z);
    EXPECT_LT(hi, body.max.z);
    lengths[engine] = hi - lo;
  }
  EXPECT_LT(lengths[0], lengths[9]) << "the switcher's bogies are closer together";
}

}  // namespace
}  // namespace larkspur::content
