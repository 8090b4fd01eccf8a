#include <gtest/gtest.h>

#include <filesystem>

#include "core/Device.h"
#include "core/Log.h"
#include "core/Runtime.h"
#include "foundation/StoredKeys.h"
#include "render/Atmosphere.h"
#include "render/Camera.h"
#include "render/MeshRenderer.h"
#include "render/Quality.h"
#include "render/Terrain.h"
#include "spline/SplineFollower.h"
#include "spline/TrackSpline.h"
#include "store/SettingsStore.h"
#include "world/HelperUtilities.h"
#include "world/PerformanceManager.h"
#include "world/SceneryCulling.h"

namespace larkspur::test {
namespace {

using lark::GameObject;
using lark::Runtime;
using lark::SettingsStore;

struct Performance : ::testing::Test {
  std::filesystem::path dir;
  std::function<void(lark::Scene&)> build;
  void SetUp() override {
    lark::Log::SetEcho(false);
    lark::Log::SetFile("-");
    Runtime::Reset();
    dir = std::filesystem::temp_directory_path() / ("lark-performance-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    SettingsStore::Open(dir.string());
    lark::Device::SetMemoryMB(4096);
    lark::Atmosphere::Reset();
    PerformanceManager::CameraDrawDistance = 0.0f;
  }
  void TearDown() override {
    Runtime::Reset();
    SettingsStore::Close();
    std::filesystem::remove_all(dir);
    lark::Device::SetMemoryMB(0);
    lark::Quality::SetLevel(2);
    PerformanceManager::CameraDrawDistance = 0.0f;
  }
  // Loads a scene of this name built by `fn`.
  void Load(const std::string& name, std::function<void(lark::Scene&)> fn) {
    build = std::move(fn);
    Runtime::Get().RegisterScene({name, 40, "", [this](lark::Scene& s) { build(s); }});
    ASSERT_TRUE(Runtime::Get().LoadScene(name));
  }
  static void Frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) Runtime::Get().Step(dt);
  }
  static GameObject& Child(lark::Scene& s, GameObject& parent, const char* name, glm::vec3 at) {
    auto& g = s.CreateObject(name, &parent);
    g.transform.SetPosition(at);
    return g;
  }
};

TEST_F(Performance, FarClipAndDrawDistanceFollowTheLevelAndTheScene) {
  struct Case {
    const char* level;
    const char* scene;
    float farClip, draw;
  };
  for (auto c :
       {Case{"Very Low", "KidsScene", 350, 350}, Case{"Very Low", "CustomEnvironment", 460, 460},
        Case{"Very Low", "LasVegas", 800, 800}, Case{"Very Low", "FarmLand", 200, 200},
        Case{"Low", "KidsScene", 460, 460}, Case{"Low", "LasVegas", 1000, 1000}, Case{"Low", "FarmLand", 460, 460},
        Case{"Medium", "CustomEnvironment", 500, 500}, Case{"Medium", "LasVegas", 1200, 1200},
        Case{"Medium", "Austria", 800, 800}, Case{"Medium", "FarmLand", 460, 460}, Case{"High", "Japan", 1000, 100},
        Case{"High", "Austria", 800, 800}, Case{"High", "FarmLand", 430, 430},
        Case{"Very High", "LasVegas", 1400, 1400}, Case{"Very High", "FarmLand", 1200, 1200}}) {
    FarClip clip;
    ASSERT_TRUE(PerformanceManager::FarClipFor(c.level, c.scene, clip)) << c.level << " " << c.scene;
    EXPECT_FLOAT_EQ(clip.farClip, c.farClip) << c.level << " " << c.scene;
    EXPECT_FLOAT_EQ(clip.drawDistance, c.draw) << c.level << " " << c.scene;
  }
  FarClip clip;
  EXPECT_FALSE(PerformanceManager::FarClipFor("Ultra", "FarmLand", clip));
}

TEST_F(Performance, ALevelSceneGetsItsCamerasPresetAndTerrainFromTheStoredLevel) {
  struct Case {
    const char* stored;  // nullptr: absent
    float farClip;
    int preset;
    float basemap, trees;
  };
  for (auto c : {Case{nullptr, 460, 2, 430, 300}, Case{"", 460, 2, 430, 300}, Case{"Very Low", 200, 1, 60, 100},
                 Case{"High", 430, 3, 430, 2000}, Case{"Very High", 1200, 4, 800, 2000}}) {
    if (c.stored)
      SettingsStore::SetString(keys::PerformanceLevel, c.stored);
    else
      SettingsStore::DeleteKey(keys::PerformanceLevel);
    lark::Quality::SetLevel(0);
    lark::Camera* camera = nullptr;
    lark::Terrain* terrain = nullptr;
    Load("FarmLand", [&](lark::Scene& s) {
      camera = &s.CreateObject("Camera").AddComponent<lark::Camera>();
      camera->farDistance = 1900;
      terrain = &s.CreateObject("Ground").AddComponent<lark::Terrain>();
      s.CreateObject("Manager").AddComponent<PerformanceManager>();
    });
    Frames(1);
    std::string name = c.stored ? c.stored : "(absent)";
    EXPECT_FLOAT_EQ(camera->farDistance, c.farClip) << name;
    EXPECT_FLOAT_EQ(PerformanceManager::CameraDrawDistance, c.farClip) << name;
    EXPECT_EQ(lark::Quality::CurrentLevel(), c.preset) << name;
    EXPECT_FLOAT_EQ(terrain->basemapDistance, c.basemap) << name;
    EXPECT_FLOAT_EQ(terrain->treeDistance, c.trees) << name;
  }
}

TEST_F(Performance, AMenuSceneKeepsThePresetAndTheFogEndsInsideTheFarClip) {
  SettingsStore::SetString(keys::PerformanceLevel, "Very High");
  lark::Quality::SetLevel(1);
  Load("Menu3d", [](lark::Scene& s) { s.CreateObject("Manager").AddComponent<PerformanceManager>(); });
  Frames(1);
  EXPECT_EQ(lark::Quality::CurrentLevel(), 1);

  SettingsStore::SetString(keys::PerformanceLevel, "Medium");
  Load("FarmLand", [](lark::Scene& s) {
    lark::Atmosphere::fog = true;
    lark::Atmosphere::fogStart = 450;
    lark::Atmosphere::fogEnd = 1700;
    s.CreateObject("Manager").AddComponent<PerformanceManager>();
  });
  Frames(1);
  EXPECT_LT(lark::Atmosphere::fogEnd, 460.0f);
  EXPECT_LT(lark::Atmosphere::fogStart, lark::Atmosphere::fogEnd);
}

TEST_F(Performance, LevelHelpers) {
  struct Case {
    int index;
    const char* name;
    bool high;
  };
  for (auto c : {Case{0, "Very Low", false}, Case{1, "Low", false}, Case{2, "Medium", false}, Case{3, "High", true},
                 Case{4, "Very High", true}, Case{-1, "Medium", false}, Case{5, "Medium", false}}) {
    EXPECT_EQ(HelperUtilities::NormalizePerformanceLevel(c.index), c.name) << c.index;
    if (c.index >= 0 && c.index <= 4) {
      EXPECT_EQ(HelperUtilities::isHighQuality(c.name), c.high) << c.name;
    }
  }
}

TEST_F(Performance, QualityCullRemovesItsGroupOnWeakLevelsOnly) {
  struct Case {
    const char* level;
    int memoryMB;
    bool removed;
  };
  for (auto c : {Case{"Very Low", 8192, true}, Case{"Low", 8192, true}, Case{"Medium", 1536, true},
                 Case{"Medium", 3072, false}, Case{"High", 1024, false}, Case{"Very High", 512, false}}) {
    SettingsStore::SetString(keys::PerformanceLevel, c.level);
    lark::Device::SetMemoryMB(c.memoryMB);
    Load("FarmLand", [](lark::Scene& s) {
      auto& group = s.CreateObject("Decoration");
      group.AddComponent<QualityCull>();
      s.CreateObject("Hay", &group);
      s.CreateObject("Cart", &group);
    });
    Frames(3);
    EXPECT_EQ(Runtime::Get().Find("Decoration") == nullptr, c.removed) << c.level << " " << c.memoryMB;
  }
}

TEST_F(Performance, DistanceCullShowsChildrenUpToItsDistance) {
  struct Case {
    const char* level;
    float childAt;
    bool shown;
  };
  for (auto c : {Case{"Medium", 199, true}, Case{"Medium", 200, true}, Case{"Medium", 201, false},
                 Case{"Very High", 399, true}, Case{"Very High", 401, false}}) {
    SettingsStore::SetString(keys::PerformanceLevel, c.level);
    Load("FarmLand", [&](lark::Scene& s) {
      auto& cam = s.CreateObject("Main Camera");
      cam.tag = "MainCamera";
      cam.AddComponent<lark::Camera>();
      auto& group = s.CreateObject("Group");
      group.AddComponent<DistanceCull>();
      Child(s, group, "Barn", {c.childAt, 0, 0});
    });
    Frames(1);
    EXPECT_EQ(Runtime::Get().Find("Group/Barn", lark::Inactive::Include)->ActiveFlag(), c.shown)
        << c.level << " " << c.childAt;
  }
}

TEST_F(Performance, DistanceCullPassesEveryThreeSecondsAndAtOnceOnACameraChange) {
  GameObject* second = nullptr;
  Load("FarmLand", [&](lark::Scene& s) {
    auto& cam = s.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<lark::Camera>();
    second = &s.CreateObject("Far Camera");
    second->transform.SetPosition({1000, 0, 0});
    second->AddComponent<lark::Camera>();
    second->SetActiveFlag(false);
    auto& group = s.CreateObject("Group");
    group.AddComponent<DistanceCull>();
    Child(s, group, "Barn", {150, 0, 0});
  });
  Frames(1);
  GameObject* barn = Runtime::Get().Find("Group/Barn", lark::Inactive::Include);
  GameObject* main = Runtime::Get().Find("Main Camera");
  ASSERT_TRUE(barn->ActiveFlag());
  main->transform.SetPosition({-300, 0, 0});
  Frames(60);  // one second: no pass yet
  EXPECT_TRUE(barn->ActiveFlag());
  Frames(150);  // past three seconds
  EXPECT_FALSE(barn->ActiveFlag());
  second->transform.SetPosition({100, 0, 0});
  second->SetActiveFlag(true);  // a camera change: the pass runs at once
  EXPECT_TRUE(barn->ActiveFlag());
}

TEST_F(Performance, DistanceRendererSwitchesRenderersAndCollidersOnAChangeOnly) {
  Load("FarmLand", [&](lark::Scene& s) {
    auto& player = s.CreateObject("Engine");
    player.tag = "Player";
    auto& shed = s.CreateObject("Shed");
    shed.AddComponent<DistanceRenderer>();
    auto& roof = s.CreateObject("Roof", &shed);
    roof.AddComponent<lark::MeshRenderer>();
  });
  Frames(1);
  GameObject* player = Runtime::Get().Find("Engine");
  auto* roof = Runtime::Get().Find("Shed/Roof")->FindComponent<lark::MeshRenderer>();
  struct Step {
    float at;
    bool drawn;
  };
  for (auto st : {Step{200, true}, Step{201, false}, Step{150, true}}) {
    player->transform.SetPosition({st.at, 0, 0});
    Frames(1);
    EXPECT_EQ(roof->enabled(), st.drawn) << st.at;
  }
  // Unchanged state: a renderer switched by someone else stays as it is.
  roof->SetEnabled(false);
  Frames(1);
  EXPECT_FALSE(roof->enabled());
}

TEST_F(Performance, TrackCullShowsThePiecesNearTheTrain) {
  struct Case {
    float f;
    std::vector<bool> shown;
  };
  for (const auto& c : {Case{0.1f, {true, false, false, true}}, Case{0.2f, {true, true, false, false}},
                        Case{0.45f, {false, true, true, false}}, Case{0.7f, {true, false, false, true}},
                        Case{1.0f, {true, false, false, true}}}) {
    EXPECT_EQ(TrackCull::PiecesShownAt(c.f), c.shown) << c.f;
  }
}

TEST_F(Performance, TrackCullWithTheFollowerAtZeroChangesNothing) {
  Load("FarmLand", [&](lark::Scene& s) {
    auto& line = s.CreateObject("Line");
    auto& spline = line.AddComponent<lark::TrackSpline>();
    spline.AddPoint({0, 0, 0});
    spline.AddPoint({100, 0, 0});
    auto& engine = s.CreateObject("Engine");
    auto& follower = engine.AddComponent<lark::SplineFollower>();
    follower.SetSpline(&spline);
    auto& cull = s.CreateObject("Cull").AddComponent<TrackCull>();
    cull.TrackFollower = &follower;
    for (int i = 0; i < 4; ++i) {
      auto& piece = s.CreateObject("Piece" + std::to_string(i));
      piece.AddComponent<lark::MeshRenderer>();
      cull.Tracks.emplace_back(&piece);
    }
  });
  Frames(2);
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(Runtime::Get().Find("Piece" + std::to_string(i))->FindComponent<lark::MeshRenderer>()->enabled());
}

TEST_F(Performance, DisableWhenCloseHidesChildrenNearerThanItsDistance) {
  Load("FarmLand", [&](lark::Scene& s) {
    auto& player = s.CreateObject("Engine");
    auto& group = s.CreateObject("Far View");
    group.AddComponent<DisableWhenClose>().Player = &player;
    Child(s, group, "Near", {100, 0, 0});
    Child(s, group, "Edge", {200, 0, 0});
  });
  Frames(1);
  EXPECT_FALSE(Runtime::Get().Find("Far View/Near", lark::Inactive::Include)->ActiveFlag());
  EXPECT_TRUE(Runtime::Get().Find("Far View/Edge", lark::Inactive::Include)->ActiveFlag());
}

}  // namespace
}  // namespace larkspur::test
