// The bell rung from a running train in FarmLand, heard through OpenAL Soft's wave-file driver
// where the player hears it (the level's own camera): over the running sound and the rail
// joints of a diesel and of a steam engine at speed, its 1 kHz nominal stands well clear of what
// the train plays around it. Recorded in a child copy of this test program (the driver is
// chosen when OpenAL starts).
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "WaveCapture.h"
#include "audio/Audio.h"
#include "core/Log.h"
#include "core/Runtime.h"
#include "store/SettingsStore.h"
#include "train/TrainController.h"

namespace larkspur::sounds::test {
namespace {

// Seconds after the recording starts at which each engine's bell is rung, and how long each
// engine runs before it.
constexpr double kRunUp = 1.6;
constexpr double kBellWindow = 1.0;
constexpr int kEngines[] = {9, 12};  // a diesel (the level's default) and a steam engine with a tender

void StepRealTime(double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(8));
    lark::Runtime::Get().Step(0.01);
  }
}

TEST(BellWhileMovingChild, RingsTheBellOfEachEngineAtSpeed) {
  const char* file = std::getenv("LARK_BELL_WAVE_FILE");
  const char* store = std::getenv("LARK_BELL_WAVE_STORE");
  if (!file || !store) GTEST_SKIP() << "run by BellWhileMoving.HeardOverTheRunningTrain";
  lark::Log::SetEcho(false);
  lark::Log::SetFile("-");
  lark::Runtime::Reset();
  lark::Audio::Reset();
  lark::SettingsStore::Open(store);
  ASSERT_TRUE(lark::Runtime::Get().LoadScene("FarmLand"));
  lark::Runtime::Get().Step(0.01);
  auto& tc = *lark::FindTagged("Player")->FindComponent<TrainController>();
  std::ofstream marks(std::string(file) + ".marks");
  const auto start = std::chrono::steady_clock::now();
  for (int engine : kEngines) {
    tc.SelectedEngine = engine - 1;
    tc.ChangeEngines();
    ASSERT_EQ(tc.SelectedEngine, engine);
    tc.CurrentSpeed = 20.0f;
    StepRealTime(kRunUp);
    ASSERT_GT(tc.CurrentSpeed, 10.0f);  // running, whatever the lever makes of it
    marks << std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() << "\n";
    tc.PlayBell();
    StepRealTime(kBellWindow);
  }
  marks.close();
  ASSERT_TRUE(lark::Audio::deviceOpen()) << "the wave driver did not open";
  lark::Runtime::Reset();
  lark::Audio::Reset();
  lark::SettingsStore::Close();
}

TEST(BellWhileMoving, HeardOverTheRunningTrain) {
  if (std::system("sox --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "sox is not installed";
  const std::string dir = (std::filesystem::temp_directory_path() / ("lark-bell-" + std::to_string(getpid()))).string();
  std::filesystem::create_directories(dir + "/store");
  const std::string out = dir + "/bell.wav";
  ASSERT_TRUE(RunWithWaveDriver(dir + "/alsoft-bell.conf", out, "BellWhileMovingChild.*",
                                {"LARK_BELL_WAVE_FILE=" + out, "LARK_BELL_WAVE_STORE=" + dir + "/store"},
                                "LARK_BELL_WAVE_"));
  std::ifstream marks(out + ".marks");
  std::vector<double> rung;
  for (double t; marks >> t;) rung.push_back(t);
  ASSERT_EQ(rung.size(), std::size(kEngines));
  for (std::size_t i = 0; i < rung.size(); ++i) {
    SCOPED_TRACE("engine " + std::to_string(kEngines[i]));
    // The bell's nominal octave (1040 Hz) just before and just after the swing, right channel
    // and left alike; the device may start the file a little after the marks' clock.
    const auto band = [&](double from) {
      return SoxStat(out, "remix 1,2 trim " + std::to_string(from) + " 0.5 sinc 950-1150")["RMS     amplitude"];
    };
    const double before = band(rung[i] - 0.6);
    const double during = band(rung[i] + 0.05);
    EXPECT_GT(during, 3.0 * before) << "before " << before << ", during " << during;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace larkspur::sounds::test
