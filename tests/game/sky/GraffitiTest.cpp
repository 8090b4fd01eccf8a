// Graffiti on an engine: decals found by their tag, switched together, designs stepped and
// stored, the Graffiti Artist count, engines that take no graffiti; the decal projector
// keeping to its exclusive receiver; fences near the train.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/Log.h"
#include "core/Runtime.h"
#include "foundation/SceneContract.h"
#include "progress/AchievementStatus.h"
#include "render/DecalProjector.h"
#include "render/MeshBuilder.h"
#include "render/MeshRenderer.h"
#include "sky/FenceController.h"
#include "sky/GraffitiController.h"
#include "store/SettingsStore.h"
#include "train/TrainController.h"

namespace larkspur::test {
namespace {

using lark::Runtime;
using lark::SettingsStore;

struct GraffitiTest : ::testing::Test {
  std::filesystem::path dir;
  TrainController* train = nullptr;

  void SetUp() override {
    lark::Log::SetEcho(false);
    lark::Log::SetFile("-");
    Runtime::Reset();
    dir = std::filesystem::temp_directory_path() / ("lark-graffiti-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    SettingsStore::Open(dir.string());
    AchievementStatus::GraffitiCount = 0;
    lark::Log::ClearCaptured();
  }
  void TearDown() override {
    Runtime::Reset();
    AchievementStatus::GraffitiCount = 0;
    SettingsStore::Close();
    std::filesystem::remove_all(dir);
  }
  // An engine model with two decals, and the controller with three designs.
  GraffitiController& Build(int engine) {
    auto& rt = Runtime::Get();
    auto& trainObj = rt.CreateObject("Train");
    train = &trainObj.AddComponent<TrainController>();
    train->SetEnabled(false);  // only its SelectedEngine is read here
    train->SelectedEngine = engine;
    AddEngineModel();
    auto& c = rt.CreateObject("Graffiti").AddComponent<GraffitiController>();
    c.MyTrainController = train;
    c.GraffitiMats = {lark::Material::Lit({1, 0, 0, 1}, "red"), lark::Material::Lit({0, 1, 0, 1}, "green"),
                      lark::Material::Lit({0, 0, 1, 1}, "blue")};
    c.GraffitiButton = rt.CreateObject("Graffiti Button");
    return c;
  }
  static void AddEngineModel() {
    auto& rt = Runtime::Get();
    auto& model = rt.CreateObject("Engine Model");
    for (const char* side : {"Left", "Right"}) {
      auto& decal = rt.CreateObject(std::string("Graffiti ") + side, &model);
      decal.tag = tags::GraffitiDecal;
      decal.AddComponent<lark::DecalProjector>();
    }
  }
  static std::vector<lark::GameObject*> Decals() { return Runtime::Get().FindAllTagged(tags::GraffitiDecal); }
};

TEST_F(GraffitiTest, TheStoredStateAndDesignComeBackWhenTheSceneStarts) {
  SettingsStore::SetInt("GraffitiOn", 1);
  SettingsStore::SetInt("GraffitiIndex", 2);
  GraffitiController& c = Build(5);
  Runtime::Get().Step(0.02);
  EXPECT_TRUE(c.GraffitiEnabled);
  EXPECT_EQ(c.MyDecals.size(), 2u);
  for (lark::GameObject* d : Decals()) {
    EXPECT_TRUE(d->ActiveFlag());
    EXPECT_EQ(d->FindComponent<lark::DecalProjector>()->material->name, "blue");
  }
  EXPECT_EQ(AchievementStatus::GraffitiCount, 1) << "the switch-on at the start counts";
}

TEST_F(GraffitiTest, DesignsWrapAndAreStored) {
  GraffitiController& c = Build(5);
  Runtime::Get().Step(0.02);
  c.PrevDecal();
  EXPECT_EQ(c.GraffitiIndex, 2) << "before design 0 comes the last";
  EXPECT_EQ(SettingsStore::GetInt("GraffitiIndex"), 2);
  c.NextDecal();
  EXPECT_EQ(c.GraffitiIndex, 0);
  c.ToggleGraffiti();
  EXPECT_EQ(SettingsStore::GetInt("GraffitiOn"), 1);
  EXPECT_EQ(Decals()[0]->FindComponent<lark::DecalProjector>()->material->name, "red");
  c.ToggleGraffiti();
  EXPECT_EQ(SettingsStore::GetInt("GraffitiOn"), 0);
  for (lark::GameObject* d : Decals()) EXPECT_FALSE(d->ActiveFlag());
}

TEST_F(GraffitiTest, TheThirtyFirstSwitchOnEarnsGraffitiArtist) {
  GraffitiController& c = Build(5);
  Runtime::Get().Step(0.02);
  for (int i = 0; i < 30; ++i) c.ToggleGraffiti(true);
  EXPECT_FALSE(AchievementStatus::isAchievementEarned("Graffiti Artist"));
  c.ToggleGraffiti(true);
  EXPECT_EQ(AchievementStatus::GraffitiCount, 31);
  EXPECT_TRUE(AchievementStatus::isAchievementEarned("Graffiti Artist"));
}

// After an engine change the new model's decals follow the state, and the button shows only
// for engines that take graffiti.
TEST_F(GraffitiTest, TrainChangedFindsTheNewDecalsAndHidesTheButtonWhereGraffitiIsNotAllowed) {
  struct Case {
    int engine;
    bool button;
  };
  for (Case k : {Case{5, true}, Case{32, false}, Case{60, false}, Case{61, true}}) {
    SCOPED_TRACE(k.engine);
    Runtime::Reset();
    GraffitiController& c = Build(k.engine);
    Runtime::Get().Step(0.02);
    c.ToggleGraffiti(false);
    // The engine change: the old model goes, the new one brings its own decals.
    Runtime::Get().Destroy(*Runtime::Get().Find("Engine Model"));
    Runtime::Get().Step(0.02);
    AddEngineModel();
    c.TrainChanged();
    EXPECT_EQ(c.MyDecals.size(), 2u);
    for (lark::GameObject* d : Decals()) EXPECT_FALSE(d->ActiveFlag()) << "graffiti stays off";
    EXPECT_EQ(c.GraffitiButton->ActiveFlag(), k.button);
  }
}

// A decal between a locomotive side and a signal post lands on the side only once filtered.
TEST_F(GraffitiTest, ADecalProjectsOntoItsExclusiveReceiverOnly) {
  auto& rt = Runtime::Get();
  auto& side = rt.CreateObject("Body");
  side.AddComponent<lark::MeshRenderer>().mesh = lark::MeshBuilder::Box({4.0f, 2.0f, 0.2f});
  auto& post = rt.CreateObject("Post");
  post.transform.SetPosition({1.0f, 0.0f, 0.15f});
  post.AddComponent<lark::MeshRenderer>().mesh = lark::MeshBuilder::Box({0.2f, 3.0f, 0.1f});
  for (bool filtered : {false, true}) {
    SCOPED_TRACE(filtered);
    auto& decalObj = rt.CreateObject("Decal");
    decalObj.transform.SetPosition({0.0f, 0.0f, 0.3f});
    auto& decal = decalObj.AddComponent<lark::DecalProjector>();
    decal.Size = {3.0f, 1.5f, 0.6f};
    if (filtered) decalObj.AddComponent<CandidateFilter>().ExclusiveReceiver = side;
    rt.Step(0.02);
    EXPECT_EQ(decal.receivers().size(), filtered ? 1u : 2u);
    ASSERT_TRUE(decal.decalMesh());
    EXPECT_GE(decal.decalMesh()->triangleCount(), 2u);
    for (const glm::vec3& p : decal.decalMesh()->positions) {
      EXPECT_LE(std::abs(p.x), 1.5f + 1e-4f);
      EXPECT_LE(std::abs(p.y), 0.75f + 1e-4f);
    }
    for (const glm::vec2& uv : decal.decalMesh()->uvs) {
      EXPECT_GE(uv.x, -1e-4f);
      EXPECT_LE(uv.x, 1.0f + 1e-4f);
    }
    rt.Destroy(decalObj);
    rt.Step(0.02);
  }
}

TEST_F(GraffitiTest, FencesShowNearTheTrainAndNotForSomeEngines) {
  struct Case {
    int engine;
    float cull;
    int near, far;  // active sections near and far (of one each); -1: destroyed
  };
  for (Case k : {Case{5, 100.0f, 1, 0}, Case{8, 100.0f, 0, 0}, Case{44, 100.0f, 0, 0}, Case{5, 0.0f, -1, -1}}) {
    SCOPED_TRACE(std::to_string(k.engine) + " " + std::to_string(k.cull));
    Runtime::Reset();
    auto& rt = Runtime::Get();
    auto& trainObj = rt.CreateObject("Train");
    auto& t = trainObj.AddComponent<TrainController>();
    t.SetEnabled(false);
    t.SelectedEngine = k.engine;
    auto& fences = rt.CreateObject("Fences");
    auto& f = fences.AddComponent<FenceController>();
    f.Trains = &t;
    f.CullDistance = k.cull;
    auto& nearSection = rt.CreateObject("Near", &fences);
    nearSection.transform.SetPosition({100.0f, 0.0f, 0.0f});  // exactly at the distance
    auto& farSection = rt.CreateObject("Far", &fences);
    farSection.transform.SetPosition({0.0f, 0.0f, 150.0f});
    rt.Step(0.02);
    rt.Step(0.02);
    if (k.near < 0) {
      EXPECT_TRUE(fences.transform.children().empty());
      continue;
    }
    EXPECT_EQ(nearSection.ActiveFlag(), k.near == 1);
    EXPECT_EQ(farSection.ActiveFlag(), k.far == 1);
  }
}

}  // namespace
}  // namespace larkspur::test
