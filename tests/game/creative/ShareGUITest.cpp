#include "creative/ShareGUI.h"

#include <gtest/gtest.h>

#include "CreativeFixture.h"
#include "creative/CustomEnvironment.h"
#include "creative/EnvironmentLayout.h"
#include "foundation/Base64.h"
#include "foundation/SceneContract.h"
#include "foundation/StoredKeys.h"
#include "render/Terrain.h"
#include "spline/TrackSpline.h"
#include "store/SettingsStore.h"
#include "ui/Clipboard.h"
#include "ui/UiBuilder.h"

namespace larkspur {
namespace {

using lark::GameObject;
using lark::SettingsStore;
namespace ui = lark::ui;

std::string ShareCodeOf(const std::string& json) {
  return Base64Encode(std::span(reinterpret_cast<const std::uint8_t*>(json.data()), json.size()));
}

// Three tracks of an 8 x 8 terrain each, a catalogue of three items, and the two windows.
struct ShareScene : CreativeFixture {
  CustomEnvironment* env = nullptr;
  ShareGUI* share = nullptr;
  void SetUp() override {
    CreativeFixture::SetUp();
    auto& rt = lark::Runtime::Get();
    rt.RegisterScene({"ShareTest", 500, "", [this](lark::Scene& s) { Build(s); }});
    ASSERT_TRUE(rt.LoadScene("ShareTest"));
    Frames(1);
  }
  void Build(lark::Scene& s) {
    auto& root = s.CreateObject("Creative");
    root.tag = tags::CustomEnvironment;
    env = &root.AddComponent<CustomEnvironment>();
    auto& items = s.CreateObject(names::ItemContainer);
    env->EnvironmentParentObject = &items;
    for (const char* name : {"Barn", "Tree", "Bench"})
      env->EnvironmentItems.push_back(lark::Template::FromBuilder(name, [](GameObject&) {}));
    for (int t = 0; t < 3; ++t) {
      auto& track = s.CreateObject("Track" + std::to_string(t));
      env->PremadeTracks.push_back(&track);
      env->MainSplines.push_back(&s.CreateObject("MainSpline", &track).AddComponent<lark::TrackSpline>());
      auto& ground = s.CreateObject("Terrain" + std::to_string(t));
      auto& terrain = ground.AddComponent<lark::Terrain>();
      terrain.SetResolution(8, 8);
      terrain.SetAllHeights(std::vector<float>(64, kBaseTerrainHeight));
      env->Terrains.push_back(&ground);
    }
    auto& canvas = ui::AddCanvas("Interface");
    auto& shareWindow = ui::AddGroup(canvas, "ShareWindow", {});
    auto& importWindow = ui::AddGroup(canvas, "ImportWindow", {});
    share = &canvas.AddComponent<ShareGUI>();
    share->ShareLevelGUI = &shareWindow;
    share->ImportLevelGUI = &importWindow;
    share->ShareLevelText = &ui::AddInputField(shareWindow, "Code", {});
    share->ImportLevelText = &ui::AddInputField(importWindow, "Paste", {});
    share->ImportMessage = &ui::AddText(importWindow, "Message", {}, "");
    share->MyCustomEnvironment = env;
    env->MyShareGUI = share;
  }
};

TEST_F(ShareScene, TheShareWindowShowsTheCurrentCodeSelected) {
  EXPECT_FALSE(share->IsWindowActive());
  share->ShowShareGUI();
  EXPECT_TRUE(share->IsWindowActive());
  EXPECT_TRUE(env->AreAnyGUIOpen());
  // The empty environment on track 0.
  EXPECT_EQ(
      share->ShareLevelText->text(),
      ShareCodeOf(R"({"TrackIndex":0,"PlacedObjectsPosition":[],"PlacedObjectsRotate":[],"PlacedObjectsIndex":[],)"
                  R"("MarkerPostions":[],"TrackMarkerSplineName":[],"TrackMarkerSegmentName":[],"HeightmapData":[]})"));
  EXPECT_TRUE(share->ShareLevelText->allSelected());
  share->CopyText();
  EXPECT_EQ(ui::Clipboard::GetText(), share->ShareLevelText->text());
  share->HideShareGUI();
  EXPECT_FALSE(env->AreAnyGUIOpen());
}

TEST_F(ShareScene, ACodeFromAnotherTrackSwitchesTrackTerrainAndObjects) {
  env->PlaceItem(0, {1, 0, 1}, 0);
  share->ShowImportGUI();
  share->ImportLevelText->SetText(ShareCodeOf(
      R"({"TrackIndex":2,"PlacedObjectsPosition":[{"x":3,"y":0,"z":4},{"x":5,"y":0,"z":6}],)"
      R"("PlacedObjectsRotate":[22.0,0],"PlacedObjectsIndex":[2,1],"HeightmapData":[{"z":7,"x":1,"height":0.2}]})"));
  ASSERT_TRUE(share->StartImport());
  Frames(1);
  EXPECT_FALSE(share->IsWindowActive());
  EXPECT_EQ(env->TrackIndex, 2);
  EXPECT_EQ(env->PlacedObjectsIndex, (std::vector<std::int32_t>{2, 1}));
  EXPECT_EQ(env->PlacedObjectsRotate, (std::vector<float>{22.0f, 0.0f}));
  EXPECT_EQ(env->EnvironmentParentObject->transform.children().size(), 2u);
  EXPECT_FALSE(env->PremadeTracks[0]->ActiveFlag());
  EXPECT_TRUE(env->PremadeTracks[2]->ActiveFlag());
  EXPECT_TRUE(env->Terrains[2]->ActiveFlag());
  EXPECT_FALSE(env->Terrains[0]->ActiveFlag());
  EXPECT_FLOAT_EQ(env->Terrains[2]->FindComponent<lark::Terrain>()->GetHeight(1, 7), 0.2f);
  // Sharing again gives the same environment back.
  share->ShowShareGUI();
  CurrentState again;
  ASSERT_TRUE(again.LoadShareCode(share->ShareLevelText->text()));
  EXPECT_EQ(again.MyStateInfo.TrackIndex, 2);
  EXPECT_EQ(again.MyStateInfo.HeightmapData, (std::vector<HeightmapItem>{{7, 1, 0.2f}}));
}

TEST_F(ShareScene, ARefusedCodeSaysWhyAndChangesNothing) {
  struct Case {
    std::string code;
    const char* reason;
  };
  const Case cases[] = {
      {"paste me", "not Base64"},
      {ShareCodeOf("{\"TrackIndex\":0,"), "not a layout"},
      {ShareCodeOf("{\"TrackIndex\":3}"), "made for track 4, and this game has 3 tracks"},
      {ShareCodeOf(R"({"PlacedObjectsIndex":[3],"PlacedObjectsRotate":[0],"PlacedObjectsPosition":[{}]})"),
       "object 1 is item 3, and the catalogue has 3 items"},
      {ShareCodeOf(R"({"HeightmapData":[{"z":8,"x":0,"height":0.1}]})"), "outside the 8 x 8 terrain"},
      {ShareCodeOf(R"({"PlacedObjectsIndex":[0],"PlacedObjectsPosition":[{}]})"), "object lists differ"},
  };
  WriteObjectRecords(1, {{1, {1, 2, 3}, 0}}, glm::vec3(1e30f));
  SettingsStore::SetFloat(keys::TerrainHeight(1, 2, 3), 0.3f);
  env->PlaceItem(1, {1, 0, 1}, 45);
  ASSERT_TRUE(SettingsStore::Save());
  for (const Case& c : cases) {
    share->ShowImportGUI();
    share->ImportLevelText->SetText(c.code);
    EXPECT_FALSE(share->StartImport()) << c.reason;
    Frames(1);
    EXPECT_TRUE(share->ImportLevelGUI->ActiveFlag()) << c.reason;
    EXPECT_NE(share->ImportMessage->text().find(c.reason), std::string::npos) << share->ImportMessage->text();
    EXPECT_EQ(SettingsStore::PendingChanges(), 0u) << c.reason;
    EXPECT_EQ(env->TrackIndex, 0);
    EXPECT_EQ(env->PlacedObjectsIndex, std::vector<std::int32_t>{1});
    EXPECT_EQ(env->EnvironmentParentObject->transform.children().size(), 1u);
  }
  EXPECT_EQ(ReadObjectRecords(1, 3), (std::vector<PlacedRecord>{{1, {1, 2, 3}, 0}}));
  EXPECT_EQ(SettingsStore::GetFloat(keys::TerrainHeight(1, 2, 3)), 0.3f);
}

}  // namespace
}  // namespace larkspur
