#include "creative/TrackSelector.h"

#include <gtest/gtest.h>

#include "CreativeFixture.h"
#include "creative/CustomEnvironment.h"
#include "creative/EnvironmentLayout.h"
#include "foundation/SceneCatalogue.h"
#include "foundation/SceneContract.h"
#include "foundation/StoredKeys.h"
#include "spline/TrackSpline.h"
#include "store/SettingsStore.h"
#include "ui/UiBuilder.h"

namespace larkspur {
namespace {

using lark::GameObject;
using lark::Runtime;
using lark::SettingsStore;

// The selector screen and a creative scene of three tracks with a catalogue of two items.
struct Selector : CreativeFixture {
  void SetUp() override {
    CreativeFixture::SetUp();
    auto& rt = Runtime::Get();
    rt.RegisterScene({scenes::TrackChooser, 9, "", [](lark::Scene& s) {
                        auto& screen = s.CreateObject("Screen");
                        auto& selector = screen.AddComponent<TrackSelector>();
                        selector.TrackSprites = {"track0.png", "track1.png", "track2.png"};
                        auto& canvas = lark::ui::AddCanvas("Interface");
                        selector.PreviewImage = &lark::ui::AddImage(canvas, "Preview", {}, "");
                      }});
    rt.RegisterScene({scenes::CustomEnvironment, 30, "", [](lark::Scene& s) {
                        auto& root = s.CreateObject("Creative");
                        root.tag = tags::CustomEnvironment;
                        auto& env = root.AddComponent<CustomEnvironment>();
                        env.EnvironmentParentObject = &s.CreateObject(names::ItemContainer);
                        for (const char* n : {"Barn", "Tree"})
                          env.EnvironmentItems.push_back(lark::Template::FromBuilder(n, [](GameObject&) {}));
                        for (int t = 0; t < 3; ++t) {
                          auto& track = s.CreateObject("Track" + std::to_string(t));
                          env.PremadeTracks.push_back(&track);
                          env.MainSplines.push_back(
                              &s.CreateObject("MainSpline", &track).AddComponent<lark::TrackSpline>());
                        }
                      }});
    rt.RegisterScene({scenes::Menu3d, 0, "", [](lark::Scene& s) { s.CreateObject("Menu"); }});
    ASSERT_TRUE(rt.LoadScene(scenes::TrackChooser));
    Frames(1);
    selector = Runtime::Get().FindFirst<TrackSelector>();
    ASSERT_NE(selector, nullptr);
  }
  TrackSelector* selector = nullptr;
};

TEST_F(Selector, StepsWrapBothWaysAndShowTheTracksPicture) {
  struct Step {
    bool next;
    int index;
  };
  for (Step s : {Step{false, 2}, Step{false, 1}, Step{true, 2}, Step{true, 0}, Step{true, 1}}) {
    s.next ? selector->NextTrack() : selector->PrevTrack();
    EXPECT_EQ(selector->TrackIndex, s.index);
    EXPECT_EQ(selector->PreviewImage->Picture, "track" + std::to_string(s.index) + ".png");
  }
}

TEST_F(Selector, StartingOpensTheCreativeSceneOnThatTrackWithItsLayout) {
  WriteObjectRecords(2, {{1, {4, 0, 4}, 90}, {0, {5, 0, 5}, 0}}, glm::vec3(1e30f));
  WriteObjectRecords(0, {{0, {1, 0, 1}, 0}}, glm::vec3(1e30f));
  selector->NextTrack();
  selector->NextTrack();
  selector->StartCustomizationLevel();
  EXPECT_EQ(SettingsStore::GetInt(keys::TrackRequested), 2);
  Frames(3);
  ASSERT_EQ(Runtime::Get().activeScene().name(), scenes::CustomEnvironment);
  auto* env = Runtime::Get().FindFirst<CustomEnvironment>();
  ASSERT_NE(env, nullptr);
  EXPECT_EQ(env->TrackIndex, 2);
  EXPECT_EQ(env->PlacedObjectsIndex, (std::vector<std::int32_t>{1, 0}));
  EXPECT_FALSE(env->PremadeTracks[0]->ActiveFlag());
  EXPECT_TRUE(env->PremadeTracks[2]->ActiveFlag());
  EXPECT_TRUE(env->EditMode);
  // Back to the menu without saving.
  env->BackToMenu();
  Frames(3);
  EXPECT_EQ(Runtime::Get().activeScene().name(), scenes::Menu3d);
  EXPECT_EQ(SettingsStore::GetString(keys::LevelRequested), scenes::Menu3d);
}

TEST_F(Selector, AStoredTrackTheSceneDoesNotHaveOpensTheFirst) {
  for (int stored : {3, -1, 1000}) {
    SettingsStore::SetInt(keys::TrackRequested, stored);
    lark::Log::ClearCaptured();
    ASSERT_TRUE(Runtime::Get().LoadScene(scenes::CustomEnvironment));
    Frames(1);
    auto* env = Runtime::Get().FindFirst<CustomEnvironment>();
    EXPECT_EQ(env->TrackIndex, 0) << stored;
    EXPECT_TRUE(env->PremadeTracks[0]->ActiveFlag());
    EXPECT_FALSE(env->PremadeTracks[1]->ActiveFlag());
    bool logged = false;
    for (const auto& l : lark::Log::Captured())
      logged =
          logged || l.text == "CustomEnvironment: there is no track " + std::to_string(stored) + "; opening track 0";
    EXPECT_TRUE(logged) << stored;
  }
}

TEST_F(Selector, ClearingAllEnvironmentsLeavesEveryTrackEmpty) {
  for (int t = 0; t < 3; ++t) WriteObjectRecords(t, {{1, {4, 0, 4}, 0}}, glm::vec3(1e30f));
  SettingsStore::SetFloat(keys::TerrainHeight(2, 10, 20), 0.5f);
  selector->ClearAllEnvironments();
  for (int t = 0; t < 3; ++t) EXPECT_TRUE(ReadObjectRecords(t, 2).empty());
  EXPECT_FALSE(SettingsStore::HasKey(keys::TerrainHeight(2, 10, 20)));
}

TEST_F(Selector, EscapeGoesBackToTheMenu) {
  selector->BackToMenu();
  Frames(3);
  EXPECT_EQ(Runtime::Get().activeScene().name(), scenes::Menu3d);
}

}  // namespace
}  // namespace larkspur
