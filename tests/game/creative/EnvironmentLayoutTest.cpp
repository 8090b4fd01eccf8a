#include "creative/EnvironmentLayout.h"

#include <gtest/gtest.h>

#include "CreativeFixture.h"
#include "foundation/StoredKeys.h"
#include "foundation/StoredValues.h"
#include "store/SettingsStore.h"

namespace larkspur {
namespace {

using lark::SettingsStore;
using LayoutTest = CreativeFixture;

TEST_F(LayoutTest, ASaveSkipsRecordsAtTheStartButCountsThem) {
  const glm::vec3 start{5, 0, 5};
  const std::vector<PlacedRecord> records = {
      {1, {1, 0, 1}, 22}, {2, {2, 0, 2}, 0}, {3, {3, 0, 3}, 337}, {4, start, 90}, {0, {-4, 1, 4}, 45}};
  WriteObjectRecords(1, records, start);
  EXPECT_EQ(SettingsStore::GetInt("PlacedObjectsCount-1"), 5);
  EXPECT_FALSE(SettingsStore::HasKey("PlacedObjectsIndex3-1"));
  EXPECT_EQ(SettingsStore::GetInt("PlacedObjectsIndex4-1"), 0);
  EXPECT_EQ(SettingsStore::GetFloat("PlacedObjectsAngle0-1"), 22.0f);
  const auto read = ReadObjectRecords(1, 5);
  EXPECT_EQ(read, (std::vector<PlacedRecord>{records[0], records[1], records[2], records[4]}));
}

TEST_F(LayoutTest, ReadingFollowsTheStoredRules) {
  struct Case {
    const char* what;
    std::function<void()> store;
    std::vector<PlacedRecord> want;
  };
  const Case cases[] = {
      {"no count loads nothing",
       [] {
         SettingsStore::SetInt("PlacedObjectsIndex0-0", 1);
         WritePosition("PlacedObjectsPosition0-0", {1, 2, 3});
       },
       {}},
      {"the older rotate key wins over the angle",
       [] {
         SettingsStore::SetInt("PlacedObjectsCount-0", 1);
         SettingsStore::SetInt("PlacedObjectsIndex0-0", 1);
         WritePosition("PlacedObjectsPosition0-0", {1, 2, 3});
         SettingsStore::SetFloat("PlacedObjectsAngle0-0", 45);
         SettingsStore::SetString("PlacedObjectsRotate0-0", "True");
       },
       {{1, {1, 2, 3}, 90}}},
      {"no angle key reads 0",
       [] {
         SettingsStore::SetInt("PlacedObjectsCount-0", 1);
         SettingsStore::SetInt("PlacedObjectsIndex0-0", 2);
         WritePosition("PlacedObjectsPosition0-0", {1, 2, 3});
       },
       {{2, {1, 2, 3}, 0}}},
      {"a missing position or index, or an index beyond the catalogue, is skipped",
       [] {
         SettingsStore::SetInt("PlacedObjectsCount-0", 4);
         SettingsStore::SetInt("PlacedObjectsIndex0-0", 2);
         WritePosition("PlacedObjectsPosition1-0", {1, 2, 3});
         SettingsStore::SetInt("PlacedObjectsIndex2-0", 9);
         WritePosition("PlacedObjectsPosition2-0", {1, 2, 3});
         SettingsStore::SetInt("PlacedObjectsIndex3-0", 3);
         WritePosition("PlacedObjectsPosition3-0", {4, 5, 6});
       },
       {{3, {4, 5, 6}, 0}}},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < 5; ++i)
      for (const auto& k : {keys::PlacedObjectsIndex(i, 0), keys::PlacedObjectsPosition(i, 0),
                            keys::PlacedObjectsAngle(i, 0), keys::PlacedObjectsRotate(i, 0)})
        SettingsStore::DeleteKey(k);
    SettingsStore::DeleteKey("PlacedObjectsCount-0");
    c.store();
    EXPECT_EQ(ReadObjectRecords(0, 5), c.want) << c.what;
  }
}

TEST_F(LayoutTest, ClearingCoversItsRangesAndNothingMore) {
  struct Key {
    std::string key;
    bool cleared;
  };
  const std::vector<Key> table = {
      {"PlacedObjectsPosition0-0", true},
      {"PlacedObjectsIndex98-8", true},
      {"PlacedObjectsRotate5-3", true},
      {"PlacedObjectsIndex99-0", false},
      {"PlacedObjectsPosition3-9", false},
      {"PlacedObjectsAngle3-0", false},
      {"PlacedObjectsCount-0", false},
      {"TerrainID-0", false},
      {"ItemIndex-2", false},
      {"TrackMarkerPosition0-0", true},
      {"TrackMarkerSplineName98-98", true},
      {"TrackMarkerSegmentName4-40", true},
      {"TrackMarkerPosition99-0", false},
      {"TrackMarkerPosition0-99", false},
      {"TrackMarkerCount-0", false},
      {"TER1-0-0", true},
      {"TER4-255-255", true},
      {"TER5-0-0", false},
      {"TER1-256-0", false},
      {"TER1-0-256", false},
      {"TrackRequested", false},
  };
  for (const Key& k : table) SettingsStore::SetInt(k.key, 1);
  ClearAllEnvironmentKeys();
  for (const Key& k : table) EXPECT_EQ(SettingsStore::HasKey(k.key), !k.cleared) << k.key;
}

TEST_F(LayoutTest, SavingOneTrackLeavesTheOthers) {
  WriteObjectRecords(0, {{1, {1, 0, 1}, 0}, {2, {2, 0, 2}, 0}}, glm::vec3(1e30f));
  WriteObjectRecords(2, {{3, {3, 0, 3}, 0}}, glm::vec3(1e30f));
  WriteGroundTexture(0, 2);
  DeleteObjectKeys(0, 5);
  WriteObjectRecords(0, {}, glm::vec3(1e30f));
  EXPECT_TRUE(ReadObjectRecords(0, 5).empty());
  EXPECT_EQ(ReadObjectRecords(2, 5), (std::vector<PlacedRecord>{{3, {3, 0, 3}, 0}}));
  EXPECT_EQ(ReadGroundTexture(0), 2);
  EXPECT_EQ(ReadGroundTexture(1), std::nullopt);
}

}  // namespace
}  // namespace larkspur
