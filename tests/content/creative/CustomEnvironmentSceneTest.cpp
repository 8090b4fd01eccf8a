#include "creative/CustomEnvironmentScene.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "core/Log.h"
#include "core/Runtime.h"
#include "creative/CreativeCatalogue.h"
#include "creative/CreativeTracks.h"
#include "creative/CustomEnvironment.h"
#include "creative/EnvironmentLayout.h"
#include "creative/ShareGUI.h"
#include "creative/TrackSelector.h"
#include "foundation/SceneCatalogue.h"
#include "foundation/StoredKeys.h"
#include "input/Input.h"
#include "menu/Menu3D.h"
#include "render/Outline.h"
#include "render/Terrain.h"
#include "store/SettingsStore.h"

namespace larkspur::content {
namespace {

using lark::Runtime;
using lark::SettingsStore;

struct CreativeScene : ::testing::Test {
  std::filesystem::path dir;
  void SetUp() override {
    lark::Log::SetEcho(false);
    lark::Log::SetFile("-");
    Runtime::Reset();
    lark::Input::ResetAll();
    dir = std::filesystem::temp_directory_path() / ("lark-creative-scene-" + std::to_string(::getpid()) + "-" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    SettingsStore::Open(dir.string());
  }
  void TearDown() override {
    Runtime::Reset();
    SettingsStore::Close();
    std::filesystem::remove_all(dir);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      lark::Input::BeginFrame();
      Runtime::Get().Step(1.0 / 60);
    }
  }
  static std::string Active() { return Runtime::Get().activeScene().name(); }
  // From the main menu's creative slot through the selector, on track `track`.
  CustomEnvironment& OpenFromMenu(int track) {
    EXPECT_TRUE(Runtime::Get().LoadScene(scenes::Menu3d));
    Frames(2);
    auto* menu = Runtime::Get().FindFirst<Menu3D>();
    menu->CurrentLevel = 12;
    menu->DisplayCurrentLevel();
    menu->StartSelectedLevel();
    Frames(3);
    EXPECT_EQ(Active(), scenes::TrackChooser);
    auto* selector = Runtime::Get().FindFirst<TrackSelector>();
    for (int i = 0; i < track; ++i) selector->NextTrack();
    selector->StartCustomizationLevel();
    Frames(4);
    EXPECT_EQ(Active(), scenes::CustomEnvironment);
    return *Runtime::Get().FindFirst<CustomEnvironment>();
  }
};

TEST_F(CreativeScene, EachTrackOpensFromTheMenuWithItsOwnLinesAndGround) {
  const int tracks = static_cast<int>(creative::PremadeTracks().size());
  ASSERT_GE(tracks, 3);
  for (int t = 0; t < tracks; ++t) {
    SCOPED_TRACE(t);
    CustomEnvironment& env = OpenFromMenu(t);
    EXPECT_EQ(env.TrackIndex, t);
    EXPECT_TRUE(env.EditMode);
    for (int other = 0; other < tracks; ++other) {
      EXPECT_EQ(env.PremadeTracks[other]->IsActiveInTree(), other == t);
      EXPECT_EQ(env.Terrains[other]->IsActiveInTree(), other == t);
    }
    EXPECT_EQ(env.SplineWalkers.front()->spline(), env.MainSplines[t].Get());
    EXPECT_EQ(env.MainSplines[t]->gameObject().name, "MainSpline");
    // The opposite line where the track has one.
    EXPECT_EQ(t < static_cast<int>(env.OppositeSplines.size()), creative::PremadeTracks()[t].opposite);
    const lark::Terrain* ground = env.Terrains[t]->FindComponent<lark::Terrain>();
    for (float h : ground->heights()) ASSERT_EQ(h, kBaseTerrainHeight);
    // Edit controls shown, play controls and dialogs hidden, share windows closed.
    EXPECT_TRUE(env.CanvasItemsEdit.front()->ActiveFlag());
    EXPECT_FALSE(env.CanvasItemsPlay.front()->ActiveFlag());
    EXPECT_FALSE(env.AreAnyGUIOpen());
    EXPECT_EQ(env.ObjectCounter->text(), "0/300");
    env.BackToMenu();
    Frames(4);
    EXPECT_EQ(Active(), scenes::Menu3d);
  }
}

TEST_F(CreativeScene, TheCatalogueHasEveryKindWithPreviewsAndColliders) {
  CustomEnvironment& env = OpenFromMenu(0);
  ASSERT_EQ(env.EnvironmentItems.size(), CreativeCatalogue().size());
  ASSERT_EQ(env.ItemPreview.size(), env.EnvironmentItems.size());
  std::set<ItemKind> kinds;
  std::set<std::string> names;
  for (std::size_t k = 0; k < env.EnvironmentItems.size(); ++k) {
    kinds.insert(CreativeCatalogue()[k].kind);
    EXPECT_TRUE(std::filesystem::exists(std::string(LARK_SOURCE_ROOT) + "/data/" + env.ItemPreview[k]))
        << env.ItemPreview[k];
    // Copies of one item share their name (a platform refuses a copy of itself), others differ.
    lark::GameObject* placed = env.PlaceItem(static_cast<int>(k), {10.0f * k, 0, 0}, 0);
    lark::GameObject* twin = env.PlaceItem(static_cast<int>(k), {10.0f * k, 0, 10}, 90);
    ASSERT_TRUE(placed && twin);
    EXPECT_EQ(placed->name, twin->name);
    ASSERT_TRUE(placed->FindComponent<lark::Outline>());
    EXPECT_FALSE(placed->FindComponent<lark::Outline>()->enabled());
    EXPECT_TRUE(names.insert(placed->name).second) << placed->name;
  }
  EXPECT_EQ(kinds.size(), 6u);
  for (int t = 0; t < 3; ++t)
    EXPECT_TRUE(std::filesystem::exists(std::string(LARK_SOURCE_ROOT) + "/data/" + creative::TrackPicture(t)));
}

TEST_F(CreativeScene, AnEnvironmentSavedOnOneTrackComesBackThereOnly) {
  CustomEnvironment& env = OpenFromMenu(1);
  env.PlaceItem(2, {30, 0, 40}, 22);
  env.PlaceItem(6, {-30, 0, 40}, 0);
  env.RequestSaveAndQuit();
  Frames(4);
  CustomEnvironment& again = OpenFromMenu(1);
  EXPECT_EQ(again.PlacedObjectsIndex, (std::vector<std::int32_t>{2, 6}));
  EXPECT_EQ(again.PlacedObjectsRotate, (std::vector<float>{22, 0}));
  again.BackToMenu();
  Frames(4);
  CustomEnvironment& other = OpenFromMenu(0);
  EXPECT_TRUE(other.PlacedObjectsIndex.empty());
}

}  // namespace
}  // namespace larkspur::content
