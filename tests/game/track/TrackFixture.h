#pragma once
// A small switchable level for track tests: a closed "MainSpline" along X (1000 x 200), a
// "BranchSpline" that leaves it at "Out" (x 300), swings 30 m aside and rejoins at "In"
// (x 700), the two connections, the player's train tagged "Player" (its TrainController
// switched off; the tests drive its follower) with a ConnectionHandler, and the level's
// ConnectionController on "Switch" with its buttons, greyed-out picture and sound.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "core/Log.h"
#include "core/Runtime.h"
#include "spline/SplineConnection.h"
#include "spline/SplineFollower.h"
#include "spline/TrackSpline.h"
#include "store/SettingsStore.h"
#include "track/ConnectionController.h"
#include "track/ConnectionHandler.h"
#include "train/EngineInfo.h"
#include "train/TrainController.h"
#include "ui/Button.h"
#include "ui/Image.h"

namespace larkspur::test {

inline constexpr float kOut = 300.0f, kIn = 700.0f;  // the connections along MainSpline

inline void BuildSwitchLevel(lark::Scene& s) {
  auto& main = s.CreateObject("MainSpline").AddComponent<lark::TrackSpline>();
  main.AddPoint({0, 0, 0}, "Start");
  main.AddPoint({kOut, 0, 0}, "Out");
  main.AddPoint({kIn, 0, 0}, "In");
  main.AddPoint({1000, 0, 0}, "East");
  main.AddPoint({1000, 0, -200}, "NorthEast");
  main.AddPoint({0, 0, -200}, "NorthWest");
  main.SetClosed(true);
  auto& branch = s.CreateObject("BranchSpline").AddComponent<lark::TrackSpline>();
  branch.AddPoint({kOut, 0, 0}, "Out");
  branch.AddPoint({400, 0, 30}, "CP1");
  branch.AddPoint({600, 0, 30}, "CP2");
  branch.AddPoint({kIn, 0, 0}, "In");
  auto& out = s.CreateObject("Turnout").AddComponent<lark::SplineConnection>();
  out.Add(*main.FindPoint("Out"));
  out.Add(branch.Point(0));
  auto& in = s.CreateObject("Junction").AddComponent<lark::SplineConnection>();
  in.Add(*main.FindPoint("In"));
  in.Add(branch.Point(3));

  auto& train = s.CreateObject("Train");
  train.tag = "Player";
  auto& follower = train.AddComponent<lark::SplineFollower>();
  follower.SetSpline(&main);
  train.AddComponent<ConnectionHandler>();
  auto& tc = train.AddComponent<TrainController>();
  tc.SetEnabled(false);  // driven by hand
  tc.SplineWalkerNew = follower;
  auto& engine = s.CreateObject("Engine", &train);
  engine.AddComponent<EngineInfo>();
  tc.currentEngine = engine;

  auto& sw = s.CreateObject("Switch");
  auto& cc = sw.AddComponent<ConnectionController>();
  cc.Train = tc;
  cc.ToggleTrackButton = s.CreateObject("TrackSwitchButton").AddComponent<lark::ui::Button>();
  cc.TrackBackButton = s.CreateObject("TrackBackButton").AddComponent<lark::ui::Button>();
  cc.DisabledImage = s.CreateObject("DisabledImage").AddComponent<lark::ui::Image>();
  auto& sound = sw.AddComponent<lark::AudioSource>();
  sound.clip = std::make_shared<lark::AudioClip>("Switch", 1, 8000, std::vector<float>(8000, 0.1f));
  cc.ChangeTrackSoundSource = sound;
}

struct TrackTest : ::testing::Test {
  std::filesystem::path dir;

  void SetUp() override {
    lark::Log::SetEcho(false);
    lark::Log::SetFile("-");
    lark::Runtime::Reset();
    dir = std::filesystem::temp_directory_path() / ("lark-track-" + std::to_string(::getpid()) + "-" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    lark::SettingsStore::Open(dir.string());
    TrainController::Score = 0;
    lark::Log::ClearCaptured();
  }
  void TearDown() override {
    lark::Runtime::Reset();
    lark::SettingsStore::Close();
    std::filesystem::remove_all(dir);
  }

  // Loads a level built by `build` under a switchable level's name, and runs one frame.
  template <class F>
  void Load(F build, const std::string& name = "SplineSandBox") {
    lark::Runtime::Get().RegisterScene({name, 931, "", build});
    ASSERT_TRUE(lark::Runtime::Get().LoadScene(name));
    Frames(1);
  }
  void LoadSwitchLevel(const std::string& name = "SplineSandBox") { Load(BuildSwitchLevel, name); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) lark::Runtime::Get().Step(1.0 / 60);
  }
  static void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

  static lark::GameObject& Find(const std::string& path) {
    lark::GameObject* o = lark::Runtime::Get().Find(path, lark::Inactive::Include);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  static lark::TrackSpline& Spline(const std::string& name) { return *Find(name).FindComponent<lark::TrackSpline>(); }
  // The distance along MainSpline of the point at `x` on its straight between "Out" and "In".
  static float AtX(float x) { return Spline("MainSpline").FindPoint("Out")->distance() + (x - kOut); }
  static lark::SplineFollower& Engine() { return *Find("Train").FindComponent<lark::SplineFollower>(); }
  static TrainController& Train() { return *Find("Train").FindComponent<TrainController>(); }
  static ConnectionController& Switch() { return *Find("Switch").FindComponent<ConnectionController>(); }

  static std::string SplineOf(const lark::SplineFollower& f) { return f.spline() ? f.spline()->gameObject().name : ""; }
  static bool Logged(const std::string& start) {
    for (auto& l : lark::Log::Captured()) {
      if (l.text.starts_with(start)) return true;
    }
    return false;
  }
};

}  // namespace larkspur::test
