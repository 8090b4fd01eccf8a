// The game program in a real window, driven by xdotool: on the options screen the horn is
// rebound to H (a picture of the controls list is taken while the screen waits for the key);
// then FarmLand starts with OpenAL writing its mix to a WAV file, Control (the old horn key)
// and H are pressed a few seconds apart, and sox hears the horn after H only. Needs a display,
// xdotool, sox and the built game; run on request:
//   LARKSPUR_PICTURES_DIR=docs/screenshots xvfb-run -a -s "-screen 0 1280x720x24"
//       build/tests/test_content_menu --gtest_filter='RebindHornRealWindow.*'
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "core/GameObject.h"
#include "foundation/DrivingActions.h"
#include "input/Bindings.h"
#include "menu/OptionsScene.h"
#include "menu/PlayerSettings.h"
#include "store/SettingsStore.h"

namespace larkspur::test {
namespace {

namespace fs = std::filesystem;
namespace L = content::options_layout;

constexpr int kWindowW = 800, kWindowH = 480;  // the reference layout at scale 1
constexpr double kWaveBytesPerSecond = 48000.0 * 2 * 2;

int Shell(const std::string& command) { return std::system(command.c_str()); }
std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

bool FileHas(const fs::path& file, const std::string& text) {
  std::ifstream in(file);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str().find(text) != std::string::npos;
}

bool WaitFor(double seconds, const std::function<bool()>& done) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  return done();
}

// Seconds of sound written so far to a 48 kHz stereo 16-bit WAV file.
double WaveSeconds(const fs::path& wav) {
  std::error_code ec;
  const auto size = fs::file_size(wav, ec);
  return ec || size < 44 ? 0.0 : static_cast<double>(size - 44) / kWaveBytesPerSecond;
}

// The RMS amplitude of `seconds` of sound from `start`.
double Rms(const fs::path& wav, double start, double seconds) {
  char effects[96];
  std::snprintf(effects, sizeof effects, "trim %.2f %.2f", start, seconds);
  FILE* p = popen(("sox " + Quote(wav) + " -n " + effects + " stat 2>&1").c_str(), "r");
  if (!p) return -1.0;
  char line[256];
  double rms = -1.0;
  while (fgets(line, sizeof line, p)) {
    std::string l(line);
    if (l.rfind("RMS     amplitude:", 0) == 0) rms = std::stod(l.substr(l.find(':') + 1));
  }
  pclose(p);
  return rms;
}

struct Game {
  fs::path home;
  std::string pid;
  void Start(const std::string& env, const fs::path& program, const std::string& scene, const std::string& tag) {
    const fs::path pidFile = home / (tag + ".pid");
    ASSERT_EQ(Shell(env + " " + Quote(program) + " --scene " + scene + " --size " + std::to_string(kWindowW) + "x" +
                    std::to_string(kWindowH) + " --quality 0 --no-vsync > " + Quote(home / (tag + ".out")) +
                    " 2>&1 & echo $! > " + Quote(pidFile)),
              0);
    std::ifstream(pidFile) >> pid;
    ASSERT_FALSE(pid.empty());
  }
  void Stop() {
    if (pid.empty()) return;
    Shell("kill " + pid + " 2> /dev/null");
    WaitFor(20, [&] { return Shell("kill -0 " + pid + " 2> /dev/null") != 0; });
    pid.clear();
  }
};

int Xdo(const std::string& args) { return Shell("xdotool " + args + " > /dev/null 2>&1"); }
const std::string kWindow = "$(xdotool search --onlyvisible --name Larkspur | head -n 1)";

void Click(float x, float y) {
  EXPECT_EQ(Xdo("mousemove --window " + kWindow + " " + std::to_string(static_cast<int>(x)) + " " +
                std::to_string(static_cast<int>(y))),
            0);
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  EXPECT_EQ(Xdo("click 1"), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
}

int HornRow() {
  LoadDrivingBindings();
  const auto& a = lark::Bindings::actions();
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].name == actions::Horn) return static_cast<int>(i);
  }
  return -1;
}

TEST(RebindHornRealWindow, TheHornPlaysOnItsNewKeyOnly) {
  const char* picturesEnv = std::getenv("LARKSPUR_PICTURES_DIR");
  if (!picturesEnv || !std::getenv("DISPLAY")) GTEST_SKIP() << "set LARKSPUR_PICTURES_DIR and run under a display";
  if (Shell("command -v xdotool > /dev/null && command -v sox > /dev/null") != 0)
    GTEST_SKIP() << "xdotool or sox is not installed";
  const fs::path program =
      fs::canonical("/proc/self/exe").parent_path().parent_path() / "apps" / "larkspur" / "larkspur";
  if (!fs::exists(program)) GTEST_SKIP() << "the game program is not built at " << program;
  const int hornRow = HornRow();
  ASSERT_GE(hornRow, 0);

  const fs::path pictures = fs::absolute(picturesEnv);
  fs::create_directories(pictures);
  Game game{fs::temp_directory_path() / ("lark-rebind-horn-" + std::to_string(::getpid())), {}};
  fs::remove_all(game.home);
  fs::create_directories(game.home / "data");
  const fs::path log = game.home / "state" / "larkspur" / "larkspur.log";
  const fs::path shots = game.home / "data" / "screenshots";
  // No music, so the mix holds the engine and the horn.
  lark::SettingsStore::Open((game.home / "data").string());
  lark::SettingsStore::SetFloat(keys::MusicVolume, 0.0f);
  ASSERT_TRUE(lark::SettingsStore::Save());
  lark::SettingsStore::Close();
  const std::string env = "HOME=" + Quote(game.home) + " LARKSPUR_DATA_DIR=" + Quote(game.home / "data") +
                          " XDG_STATE_HOME=" + Quote(game.home / "state") + " SDL_AUDIODRIVER=dummy";

  // The options screen: the controls tab, the horn's key button, a picture, then H.
  game.Start(env + " ALSOFT_DRIVERS=null", program, "Options", "options");
  ASSERT_TRUE(WaitFor(180, [&] { return Xdo("search --onlyvisible --name Larkspur") == 0; })) << "no game window";
  std::this_thread::sleep_for(std::chrono::seconds(4));
  EXPECT_EQ(Xdo("windowfocus --sync " + kWindow), 0);
  Click(L::TabX(2), L::TabY());
  Click(L::KeyButtonX(hornRow), L::KeyButtonY(hornRow));
  EXPECT_EQ(Xdo("key F12"), 0);
  ASSERT_TRUE(WaitFor(30, [&] { return fs::exists(shots) && !fs::is_empty(shots); })) << "no picture of the list";
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(Xdo("key h"), 0);
  ASSERT_TRUE(WaitFor(20, [&] { return FileHas(log, "Controls: Horn bound to 'h'"); }))
      << "the horn was not rebound; see " << log;
  std::this_thread::sleep_for(std::chrono::seconds(1));  // a frame or two: the store is saved every frame
  game.Stop();
  for (const auto& e : fs::directory_iterator(shots)) {
    if (e.path().extension() == ".png")
      fs::copy_file(e.path(), pictures / "options-controls-rebinding.png", fs::copy_options::overwrite_existing);
  }

  // FarmLand with its mix written to a file: Control, then H.
  const fs::path wav = game.home / "farmland.wav", conf = game.home / "alsoft.conf";
  std::ofstream(conf) << "[general]\ndrivers=wave\nfrequency=48000\nchannels=stereo\nsample-type=int16\n[wave]\nfile="
                      << wav.string() << "\n";
  game.Start(env + " ALSOFT_CONF=" + Quote(conf) + " ALSOFT_DRIVERS=wave", program, "FarmLand", "farmland");
  ASSERT_TRUE(WaitFor(180, [&] { return Xdo("search --onlyvisible --name Larkspur") == 0; })) << "no game window";
  ASSERT_TRUE(WaitFor(600, [&] { return FileHas(log, "Level: FarmLand"); })) << "the level did not start";
  std::this_thread::sleep_for(std::chrono::seconds(6));
  EXPECT_EQ(Xdo("windowfocus --sync " + kWindow), 0);
  const double beforeCtrl = WaveSeconds(wav);
  EXPECT_EQ(Xdo("key Control_L"), 0);
  std::this_thread::sleep_for(std::chrono::seconds(4));
  const double beforeH = WaveSeconds(wav);
  EXPECT_EQ(Xdo("key h"), 0);
  std::this_thread::sleep_for(std::chrono::seconds(4));
  game.Stop();

  ASSERT_GT(beforeCtrl, 1.0) << "no sound was written";
  const double quiet = Rms(wav, beforeCtrl, 2.5), horn = Rms(wav, beforeH, 2.5);
  std::printf("RMS after Control %.4f, after H %.4f\n", quiet, horn);
  EXPECT_GT(horn, 0.01) << "the horn is heard after H";
  EXPECT_GT(horn, quiet * 2.0) << "Control no longer sounds the horn";
  fs::remove_all(game.home);
}

}  // namespace
}  // namespace larkspur::test
