// The sky controller's changes and log lines, the holiday decoration's date windows and the
// small scenery behaviours.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Device.h"
#include "core/Log.h"
#include "core/Runtime.h"
#include "core/Time.h"
#include "render/Atmosphere.h"
#include "sky/HolidayController.h"
#include "sky/SceneryBehaviours.h"
#include "sky/SkyboxController.h"

namespace larkspur::test {
namespace {

using lark::Runtime;

struct SkyTest : ::testing::Test {
  void SetUp() override {
    lark::Log::SetEcho(false);
    lark::Log::SetFile("-");
    Runtime::Reset();
    lark::Atmosphere::Reset();
    lark::Log::ClearCaptured();
  }
  void TearDown() override {
    lark::Device::SetClock({});
    Runtime::Get().SetTimeScale(1.0f);
    Runtime::Reset();
    lark::Atmosphere::Reset();
  }
  static std::vector<std::string> Lines() {
    std::vector<std::string> out;
    for (const lark::LogLine& l : lark::Log::Captured()) out.push_back(l.text);
    return out;
  }
  static void SetDate(int month, int day) {
    lark::Device::SetClock([=] {
      std::tm t{};
      t.tm_year = 2026 - 1900;
      t.tm_mon = month - 1;
      t.tm_mday = day;
      t.tm_hour = 20;
      return t;
    });
  }
};

TEST_F(SkyTest, ASkyChangesOnceAndLogsEveryCall) {
  auto& sky = Runtime::Get().CreateObject("Sky").AddComponent<SkyboxController>();
  auto night = lark::Material::Sky(lark::SkyPreset::Night);
  sky.SkyboxMaterials = {lark::Material::Sky(lark::SkyPreset::Day), night, nullptr};  // no sunset material
  Runtime::Get().Step(0.02);
  EXPECT_EQ(sky.CurrentSkybox, SkyboxController::None) << "no sky before the first change";
  sky.SetDay();
  sky.SetDay();
  sky.SetNight();
  EXPECT_EQ(lark::Atmosphere::skybox, night);
  sky.SetCloudy();
  sky.SetSunset();
  EXPECT_NE(lark::Atmosphere::skybox, nullptr) << "a missing material shows the built-in sky";
  sky.ChangeSkybox(7);
  EXPECT_EQ(sky.CurrentSkybox, 7);
  const std::vector<std::string> expected = {"Change Day!",     "Skybox Index: 0", "Change Day!",     "Change Night!",
                                             "Skybox Index: 1", "Change Cloud!",   "Skybox Index: 2", "Change Sunset!",
                                             "Skybox Index: 3", "Skybox Index: 0"};
  EXPECT_EQ(Lines(), expected);
}

TEST_F(SkyTest, PreLoadDayStartsWithTheDaySky) {
  auto& sky = Runtime::Get().CreateObject("Sky").AddComponent<SkyboxController>();
  sky.PreLoadDay = true;
  Runtime::Get().Step(0.02);
  EXPECT_EQ(sky.CurrentSkybox, SkyboxController::Day);
}

// Each decoration on the first and last day of its season and a day either side.
TEST_F(SkyTest, HolidayObjectsShowInTheirSeasonOnly) {
  struct Case {
    int month, day;
    bool tree, eggs, pumpkin;
  };
  const Case cases[] = {
      {11, 30, false, false, false}, {12, 1, true, false, false},  {12, 25, true, false, false},
      {1, 3, true, false, false},    {1, 4, false, false, false},  {3, 25, false, false, false},
      {3, 26, false, true, false},   {4, 21, false, true, false},  {4, 22, false, false, false},
      {10, 26, false, false, false}, {10, 27, false, false, true}, {10, 31, false, false, true},
      {11, 1, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.month) + "-" + std::to_string(c.day));
    Runtime::Reset();
    SetDate(c.month, c.day);
    auto& rt = Runtime::Get();
    auto& holiday = rt.CreateObject("Holidays").AddComponent<HolidayController>();
    auto& lights = holiday.gameObject().AddComponent<ChristmasLights>();
    holiday.ChristmasTree = rt.CreateObject("Tree");
    holiday.EasterEggs = rt.CreateObject("Eggs");
    lark::GameObject& pumpkin = rt.CreateObject("Pumpkin");
    holiday.Pumpkin = pumpkin;
    lights.Lights = {rt.CreateObject("Light A"), rt.CreateObject("Light B")};
    rt.Step(0.02);
    EXPECT_EQ(holiday.ChristmasTree->ActiveFlag(), c.tree);
    EXPECT_EQ(holiday.EasterEggs->ActiveFlag(), c.eggs);
    EXPECT_EQ(pumpkin.ActiveFlag(), c.pumpkin);
    for (const auto& l : lights.Lights) EXPECT_EQ(l->ActiveFlag(), c.tree);
  }
}

TEST_F(SkyTest, AbsentHolidayObjectsAreSkipped) {
  SetDate(12, 24);
  auto& holiday = Runtime::Get().CreateObject("Holidays").AddComponent<HolidayController>();
  holiday.ChristmasTree = Runtime::Get().CreateObject("Tree");
  Runtime::Get().Step(0.02);
  EXPECT_TRUE(holiday.ChristmasTree->ActiveFlag());
  EXPECT_TRUE(lark::Log::Captured().empty());
}

TEST_F(SkyTest, SceneryBehavioursTurnMoveAndSlowTime) {
  auto& rt = Runtime::Get();
  auto& wheel = rt.CreateObject("Wheel").AddComponent<Muehlenrad>();
  auto& spinner = rt.CreateObject("Spinner").AddComponent<SlowlyRotate>();
  auto& flag = rt.CreateObject("Flag");
  flag.transform.SetPosition({1.0f, 2.0f, 3.0f});
  flag.AddComponent<FlagOffset>();
  for (int i = 0; i < 10; ++i) rt.Step(0.1);
  EXPECT_NEAR(wheel.Angle, 50.0f, 1e-3f);
  EXPECT_NEAR(wheel.transform().localEulerAngles().z, 50.0f, 1e-2f);
  EXPECT_NEAR(spinner.transform().eulerAngles().y, 10.0f, 1e-2f);
  EXPECT_NEAR(flag.transform.position().x, 7.5f, 1e-4f);
  EXPECT_NEAR(flag.transform.position().z, 10.0f, 1e-4f);
  auto& slow = rt.CreateObject("Bullet Time").AddComponent<BulletTime>();
  rt.Step(0.1);
  EXPECT_FLOAT_EQ(lark::Time::TimeScale(), 0.2f);
  slow.SetEnabled(false);
  EXPECT_FLOAT_EQ(lark::Time::TimeScale(), 1.0f);
}

}  // namespace
}  // namespace larkspur::test
