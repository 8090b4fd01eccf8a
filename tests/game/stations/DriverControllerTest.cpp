// The driver in the cab: the stored choice, shown from outside and hidden inside the cab; the
// vest driver only with its key on a freight engine; an index beyond the figures shows the first.
#include <gtest/gtest.h>

#include "game/train/TrainFixture.h"
#include "stations/DriverController.h"

namespace larkspur::test {
namespace {

using DriverInCab = TrainTest;

TEST_F(DriverInCab, TheStoredDriverShowsOutsideTheCabOnly) {
  struct Case {
    const char* what;
    int stored;  // -1: absent
    int kind;    // the engine's driver kind
    bool vestKey, insideCab;
    int shown;  // -1: none
  };
  const Case cases[] = {
      {"nothing stored", -1, 0, false, false, 0},      {"driver 1", 1, 0, false, false, 1},
      {"inside the cab", 1, 0, false, true, -1},       {"vest driver, locked", 2, 1, false, false, 0},
      {"vest driver, unlocked", 2, 1, true, false, 2}, {"driver 2 of the steam drivers", 2, 0, false, false, 2},
      {"beyond the figures", 7, 2, false, false, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    if (c.stored >= 0) lark::SettingsStore::SetInt("SelectedDriverIndex", c.stored);
    if (c.vestKey) lark::SettingsStore::SetInt("UnlockedDriverVest", 1);
    auto& tc = Load("FarmLand");
    auto& engine = lark::Runtime::Get().CreateObject("Engine", &tc.gameObject());
    engine.AddComponent<EngineInfo>().DriverIndex = c.kind;
    tc.currentEngine = engine;
    tc.TrainInformation->CurrentTrainInformation = engine.FindComponent<EngineInfo>();
    tc.InsideCab = c.insideCab;
    auto& cab = lark::Runtime::Get().CreateObject("Cab Drivers");
    auto& drivers = cab.AddComponent<DriverController>();
    std::vector<lark::GameObject*> models;
    for (int i = 0; i < 3; ++i) {
      models.push_back(&lark::Runtime::Get().CreateObject("Driver " + std::to_string(i), &cab));
      drivers.DriverModels.emplace_back(models.back());
    }
    Frames(2);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(models[i]->ActiveFlag(), i == c.shown) << c.what << " model " << i;
    TearDown();
  }
}

TEST_F(DriverInCab, NoFiguresShowNothingAndNoTrainIsHarmless) {
  auto& cab = lark::Runtime::Get().CreateObject("Cab Drivers");
  cab.AddComponent<DriverController>();
  lark::Log::ClearCaptured();
  Frames(2);
  for (const auto& l : lark::Log::TakeCaptured()) EXPECT_NE(l.level, lark::LogLevel::Error) << l.text;
}

}  // namespace
}  // namespace larkspur::test
