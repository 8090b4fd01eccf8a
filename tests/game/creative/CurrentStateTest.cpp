#include "creative/CurrentState.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/Log.h"
#include "foundation/Base64.h"

namespace larkspur {
namespace {

std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

std::string Code(const std::string& json) {
  return Base64Encode(std::span(reinterpret_cast<const std::uint8_t*>(json.data()), json.size()));
}

// The empty environment on track 0, written by hand.
constexpr const char* kEmptyJson =
    R"({"TrackIndex":0,"PlacedObjectsPosition":[],"PlacedObjectsRotate":[],"PlacedObjectsIndex":[],)"
    R"("MarkerPostions":[],"TrackMarkerSplineName":[],"TrackMarkerSegmentName":[],"HeightmapData":[]})";
constexpr const char* kEmptyCode =
    "eyJUcmFja0luZGV4IjowLCJQbGFjZWRPYmplY3RzUG9zaXRpb24iOltdLCJQbGFjZWRPYmplY3RzUm90YXRlIjpbXSwiUGxhY2VkT2JqZWN0c0luZG"
    "V4IjpbXSwiTWFya2VyUG9zdGlvbnMiOltdLCJUcmFja01hcmtlclNwbGluZU5hbWUiOltdLCJUcmFja01hcmtlclNlZ21lbnROYW1lIjpbXSwiSGVp"
    "Z2h0bWFwRGF0YSI6W119";
// Two objects, one marker with a non-ASCII point name, one cell one bit above the base height.
constexpr const char* kSampleCode =
    "eyJUcmFja0luZGV4IjoyLCJQbGFjZWRPYmplY3RzUG9zaXRpb24iOlt7IngiOjEyLjUsInkiOjAuMDY2MSwieiI6LTQwLjI1fSx7IngiOi0wLjAs"
    "InkiOjEuMGUtMDcsInoiOjk5OTkuNX1dLCJQbGFjZWRPYmplY3RzUm90YXRlIjpbMjIuMCwzMzcuMF0sIlBsYWNlZE9iamVjdHNJbmRleCI6WzMs"
    "MF0sIk1hcmtlclBvc3Rpb25zIjpbeyJ4IjotMTAwLjAsInkiOjIuMCwieiI6MC4xfV0sIlRyYWNrTWFya2VyU3BsaW5lTmFtZSI6WyJNYWluU3Bs"
    "aW5lIl0sIlRyYWNrTWFya2VyU2VnbWVudE5hbWUiOlsiR2FyZSDDqXTDqSJdLCJIZWlnaHRtYXBEYXRhIjpbeyJ6IjoxMDAsIngiOjI1NSwiaGVp"
    "Z2h0IjowLjA2NjEwMDAxfV19";

StateInfo SampleState() {
  StateInfo s;
  s.TrackIndex = 2;
  s.PlacedObjectsPosition = {{12.5f, 0.0661f, -40.25f}, {-0.0f, 1e-7f, 9999.5f}};
  s.PlacedObjectsRotate = {22.0f, 337.0f};
  s.PlacedObjectsIndex = {3, 0};
  s.MarkerPostions = {{-100.0f, 2.0f, 0.1f}};
  s.TrackMarkerSplineName = {{"MainSpline"}};
  s.TrackMarkerSegmentName = {{"Gare \xC3\xA9t\xC3\xA9"}};
  s.HeightmapData = {{100, 255, std::bit_cast<float>(0x3D875F71u)}};
  return s;
}

class Markers : public MarkerHolder {
 public:
  Markers(bool active, std::vector<MarkerRecord> records) : active_(active), records_(std::move(records)) {}
  bool IsActiveInScene() const override { return active_; }
  std::vector<MarkerRecord> MarkerRecords() const override { return records_; }

 private:
  bool active_;
  std::vector<MarkerRecord> records_;
};

class CurrentStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lark::Log::SetEcho(false);
    lark::Log::ClearCaptured();
  }
  void TearDown() override { lark::Log::SetEcho(true); }
};

TEST_F(CurrentStateTest, EmptyEditorGivesTheKnownCodeAndReadsBack) {
  CurrentState state;
  const std::vector<float> flat(4 * 3, kBaseTerrainHeight);
  state.LoadState({}, {}, {}, {}, 0, flat, 4, 3);
  EXPECT_EQ(StateToJson(state.MyStateInfo), kEmptyJson);
  EXPECT_EQ(state.GenerateShareCode(), kEmptyCode);
  EXPECT_EQ(state.ShareCode, kEmptyCode);

  CurrentState other;
  ASSERT_TRUE(other.LoadShareCode(kEmptyCode));
  EXPECT_EQ(other.MyStateInfo, state.MyStateInfo);
  EXPECT_EQ(Bits(kBaseTerrainHeight), 0x3D875F70u);
}

TEST_F(CurrentStateTest, KnownCodesDecodeAsWrittenAndEncodeToTheSameBytes) {
  CurrentState state;
  state.MyStateInfo = SampleState();
  EXPECT_EQ(state.GenerateShareCode(), kSampleCode);

  CurrentState read;
  ASSERT_TRUE(read.LoadShareCode(kSampleCode)) << read.LastError();
  EXPECT_EQ(read.MyStateInfo, SampleState());
  EXPECT_EQ(Bits(read.MyStateInfo.PlacedObjectsPosition->at(1).x), Bits(-0.0f));
  EXPECT_EQ(Bits(read.MyStateInfo.HeightmapData->at(0).height), 0x3D875F71u);
  EXPECT_EQ(read.GenerateShareCode(), kSampleCode);
}

TEST_F(CurrentStateTest, AbsentListsAreNullBothWays) {
  StateInfo absent;
  absent.TrackIndex = 1;
  const std::string json = StateToJson(absent);
  EXPECT_EQ(
      json,
      R"({"TrackIndex":1,"PlacedObjectsPosition":null,"PlacedObjectsRotate":null,"PlacedObjectsIndex":null,)"
      R"("MarkerPostions":null,"TrackMarkerSplineName":null,"TrackMarkerSegmentName":null,"HeightmapData":null})");
  EXPECT_EQ(StateFromJson(json), absent);
  // Missing members keep their defaults; unknown ones are ignored; whitespace and any order read.
  const StateInfo read = StateFromJson(R"( { "Other" : [1,{"a":2}], "PlacedObjectsIndex" : [ 4 ],
      "PlacedObjectsRotate":[90], "PlacedObjectsPosition":[{"y":1.5}] } )");
  EXPECT_EQ(read.TrackIndex, 0);
  EXPECT_EQ(read.PlacedObjectsIndex, std::vector<std::int32_t>{4});
  EXPECT_EQ(read.PlacedObjectsRotate, std::vector<float>{90.0f});
  EXPECT_EQ(read.PlacedObjectsPosition, (std::vector<SerializableVector3>{{0.0f, 1.5f, 0.0f}}));
  EXPECT_FALSE(read.HeightmapData);
}

TEST_F(CurrentStateTest, FloatsRoundTripBitForBit) {
  struct Case {
    std::uint32_t bits;
    const char* text;
  };
  const Case cases[] = {
      {0x3D875F70u, "0.0661"},  {0x3D875F71u, "0.06610001"}, {0x00000000u, "0.0"},
      {0x80000000u, "-0.0"},    {0x3F800000u, "1.0"},        {0x461C3C00u, "9999.0"},
      {0x33D6BF95u, "1.0e-07"}, {0x00000001u, "1.0e-45"},    {0x7F7FFFFFu, "3.4028235e+38"},
      {0x3DCCCCCDu, "0.1"},     {0x4B800001u, "16777218.0"}, {0xC2C80000u, "-100.0"},
  };
  for (const Case& c : cases) {
    const float f = std::bit_cast<float>(c.bits);
    EXPECT_EQ(FloatText(f), c.text) << std::hex << c.bits;
  }
  // Every float the game can hold in a position survives the code unchanged.
  std::mt19937 random(29);
  StateInfo s;
  s.PlacedObjectsPosition.emplace();
  s.PlacedObjectsRotate.emplace();
  s.PlacedObjectsIndex.emplace();
  while (s.PlacedObjectsPosition->size() < kMaxShareObjects) {
    auto any = [&] {
      for (;;) {
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (std::isfinite(f) && std::abs(f) <= kMaxShareCoordinate) return f;
      }
    };
    s.PlacedObjectsPosition->push_back({any(), any(), any()});
    s.PlacedObjectsRotate->push_back(std::fmod(any(), kMaxShareAngle));
    s.PlacedObjectsIndex->push_back(0);
  }
  CurrentState state;
  state.MyStateInfo = s;
  CurrentState read;
  ASSERT_TRUE(read.LoadShareCode(state.GenerateShareCode())) << read.LastError();
  for (std::size_t i = 0; i < s.PlacedObjectsPosition->size(); ++i) {
    const auto& a = s.PlacedObjectsPosition->at(i);
    const auto& b = read.MyStateInfo.PlacedObjectsPosition->at(i);
    ASSERT_EQ(Bits(a.x), Bits(b.x));
    ASSERT_EQ(Bits(a.y), Bits(b.y));
    ASSERT_EQ(Bits(a.z), Bits(b.z));
    ASSERT_EQ(Bits(s.PlacedObjectsRotate->at(i)), Bits(read.MyStateInfo.PlacedObjectsRotate->at(i)));
  }
}

TEST_F(CurrentStateTest, LoadStateKeepsOffBaseCellsInRowOrderAndActiveMarkersOnly) {
  // 3 rows of 4 columns; cell [1, 2] painted, cell [2, 0] one bit off, cell [0, 3] painted back.
  std::vector<float> heights(12, kBaseTerrainHeight);
  heights[1 * 4 + 2] = 0.08f;
  heights[2 * 4 + 0] = std::bit_cast<float>(0x3D875F6Fu);
  heights[0 * 4 + 3] = 0.0661f;
  const Markers active(true,
                       {{{1, 2, 3}, "MainSpline", "P0"}, {{4, 5, 6}, "MainSpline", "P1"}, {{7, 8, 9}, "Siding", "P0"}});
  const Markers inactive(false, {{{9, 9, 9}, "MainSpline", "Hidden"}});
  const MarkerHolder* holders[] = {&inactive, nullptr, &active};
  CurrentState state;
  state.LoadState({{1, 2, 3}}, {45.0f}, {7}, holders, 1, heights, 4, 3);
  const StateInfo& s = state.MyStateInfo;
  EXPECT_EQ(s.TrackIndex, 1);
  EXPECT_EQ(s.PlacedObjectsPosition, (std::vector<SerializableVector3>{{1, 2, 3}}));
  EXPECT_EQ(s.PlacedObjectsRotate, std::vector<float>{45.0f});
  EXPECT_EQ(s.PlacedObjectsIndex, std::vector<std::int32_t>{7});
  EXPECT_EQ(s.MarkerPostions, (std::vector<SerializableVector3>{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}));
  EXPECT_EQ(s.TrackMarkerSplineName, (std::vector<std::string>{"MainSpline", "MainSpline", "Siding"}));
  EXPECT_EQ(s.TrackMarkerSegmentName, (std::vector<std::string>{"P0", "P1", "P0"}));
  EXPECT_EQ(s.HeightmapData, (std::vector<HeightmapItem>{{1, 2, 0.08f}, {2, 0, std::bit_cast<float>(0x3D875F6Fu)}}));
  EXPECT_EQ(lark::Log::Captured().front().text, "Start Load State");
}

TEST_F(CurrentStateTest, ABrokenStepEndsOnlyItselfWithItsOwnLine) {
  class Gone : public MarkerHolder {
    bool IsActiveInScene() const override { return true; }
    std::vector<MarkerRecord> MarkerRecords() const override { throw std::runtime_error("marker destroyed"); }
  } gone;
  const MarkerHolder* holders[] = {&gone};
  const std::vector<float> tooFew(5, 0.5f);
  CurrentState state;
  state.LoadState({{1, 1, 1}}, {0.0f}, {2}, holders, 3, tooFew, 4, 3);
  EXPECT_EQ(state.MyStateInfo.TrackIndex, 3);
  EXPECT_EQ(state.MyStateInfo.PlacedObjectsIndex, std::vector<std::int32_t>{2});
  EXPECT_TRUE(state.MyStateInfo.MarkerPostions->empty());
  EXPECT_TRUE(state.MyStateInfo.HeightmapData->empty());
  std::vector<std::string> lines;
  for (const auto& l : lark::Log::Captured()) lines.push_back(l.text);
  EXPECT_EQ(lines,
            (std::vector<std::string>{
                "Start Load State", "Exception in LoadState foreach Loading Markers: marker destroyed",
                "Exception in LoadState foreach Loading heightmapData: the heightmap holds 5 cells, not 4 x 3"}));
}

TEST_F(CurrentStateTest, UnusableCodesAreRefusedAndLeaveTheRecordAlone) {
  struct Case {
    std::string code;
    const char* reason;  // part of the player's message
  };
  const std::string big(kMaxShareCodeLength + 4, 'A');
  const Case cases[] = {
      {"", "it is empty"},
      {"  \n", "it is empty"},
      {"eyJUcmFja0luZGV4Ijow*", "not Base64"},
      {"eyJUcmFja0luZGV4Ijo", "not Base64"},  // length not a multiple of four
      {"Hello, world!", "not Base64"},
      {Code("\xFF\xFE{}"), "not UTF-8"},
      {Code("{\"TrackIndex\":0,\"X\":\"\xC0\xAF\"}"), "not UTF-8"},  // overlong '/'
      {Code("\xED\xA0\x80"), "not UTF-8"},                           // a surrogate
      {Code("not json at all"), "not a layout"},
      {Code("[1,2,3]"), "not a record"},
      {Code("{\"TrackIndex\":0"), "not a layout"},
      {Code("{\"TrackIndex\":\"2\"}"), "TrackIndex is not a whole number"},
      {Code("{\"TrackIndex\":1.5}"), "TrackIndex is not a whole number"},
      {Code("{\"TrackIndex\":9}"), "TrackIndex is 9, outside 0 to 8"},
      {Code("{\"TrackIndex\":-1}"), "TrackIndex is -1, outside 0 to 8"},
      {Code("{\"TrackIndex\":18446744073709551615}"), "TrackIndex is 9223372036854775807"},
      {Code("{\"HeightmapData\":{}}"), "HeightmapData is not a list"},
      {Code("{\"PlacedObjectsIndex\":[1],\"PlacedObjectsRotate\":[0]}"), "object lists differ in length"},
      {Code("{\"MarkerPostions\":[{}],\"TrackMarkerSplineName\":[\"a\"]}"), "marker lists differ in length"},
      {Code("{\"PlacedObjectsIndex\":[1000],\"PlacedObjectsRotate\":[0],\"PlacedObjectsPosition\":[{}]}"),
       "PlacedObjectsIndex[0] is 1000, outside 0 to 999"},
      {Code("{\"PlacedObjectsIndex\":[-1],\"PlacedObjectsRotate\":[0],\"PlacedObjectsPosition\":[{}]}"),
       "PlacedObjectsIndex[0] is -1"},
      {Code("{\"PlacedObjectsPosition\":[{\"x\":1e39}],\"PlacedObjectsRotate\":[0],\"PlacedObjectsIndex\":[0]}"),
       "PlacedObjectsPosition[0].x is 1e+39, outside -10000.0 to 10000.0"},
      {Code("{\"PlacedObjectsPosition\":[{\"y\":10000.5}],\"PlacedObjectsRotate\":[0],\"PlacedObjectsIndex\":[0]}"),
       "PlacedObjectsPosition[0].y is 10000.5"},
      {Code("{\"PlacedObjectsPosition\":[{\"z\":\"1\"}],\"PlacedObjectsRotate\":[0],\"PlacedObjectsIndex\":[0]}"),
       "PlacedObjectsPosition[0].z is not a number"},
      {Code("{\"PlacedObjectsPosition\":[[1,2,3]],\"PlacedObjectsRotate\":[0],\"PlacedObjectsIndex\":[0]}"),
       "PlacedObjectsPosition[0] is not a position"},
      {Code("{\"PlacedObjectsPosition\":[{}],\"PlacedObjectsRotate\":[361],\"PlacedObjectsIndex\":[0]}"),
       "PlacedObjectsRotate[0] is 361.0"},
      {Code("{\"HeightmapData\":[{\"z\":256,\"x\":0,\"height\":0.1}]}"), "HeightmapData[0].z is 256, outside 0 to 255"},
      {Code("{\"HeightmapData\":[{\"z\":0,\"x\":-3,\"height\":0.1}]}"), "HeightmapData[0].x is -3"},
      {Code("{\"HeightmapData\":[{\"z\":0,\"x\":0,\"height\":1.5}]}"), "HeightmapData[0].height is 1.5"},
      {Code("{\"HeightmapData\":[7]}"), "HeightmapData[0] is not a terrain cell"},
      {Code("{\"MarkerPostions\":[{}],\"TrackMarkerSplineName\":[3],\"TrackMarkerSegmentName\":[\"a\"]}"),
       "TrackMarkerSplineName[0] is not a name"},
      {Code("{\"MarkerPostions\":[{}],\"TrackMarkerSplineName\":[\"" + std::string(201, 'n') +
            "\"],\"TrackMarkerSegmentName\":[\"a\"]}"),
       "TrackMarkerSplineName[0] is longer than 200 bytes"},
      {Code("{\"PlacedObjectsIndex\":[" +
            [] {
              std::string s = "0";
              for (std::size_t i = 1; i <= kMaxShareObjects; ++i) s += ",0";
              return s;
            }() +
            "]}"),
       "PlacedObjectsIndex has 2001 entries, more than 2000"},
      {Code(std::string(200, '[') + std::string(200, ']')), "not a record"},
      {big, "too long"},
  };
  for (const Case& c : cases) {
    CurrentState state;
    state.MyStateInfo = SampleState();
    lark::Log::ClearCaptured();
    EXPECT_FALSE(state.LoadShareCode(c.code)) << c.reason;
    EXPECT_EQ(state.MyStateInfo, SampleState()) << c.reason;
    EXPECT_NE(state.LastError().find(c.reason), std::string::npos) << c.reason << " | " << state.LastError();
    EXPECT_EQ(state.LastError().rfind("This share code cannot be used: ", 0), 0u);
    ASSERT_EQ(lark::Log::Captured().size(), 1u);
    EXPECT_EQ(lark::Log::Captured()[0].text.rfind("Exception in LoadShareCode: ", 0), 0u);
  }
}

TEST_F(CurrentStateTest, ACodeThatCannotBeMadeIsEmptyAndLogged) {
  CurrentState state;
  state.MyStateInfo.PlacedObjectsRotate = {std::numeric_limits<float>::infinity()};
  EXPECT_EQ(state.GenerateShareCode(), "");
  state.MyStateInfo = {};
  state.MyStateInfo.TrackMarkerSplineName = {{"bad \xFF name"}};
  EXPECT_EQ(state.GenerateShareCode(), "");
  std::vector<std::string> lines;
  for (const auto& l : lark::Log::Captured()) lines.push_back(l.text);
  EXPECT_EQ(lines,
            (std::vector<std::string>{"Exception in GenerateShareCode: a value in the layout is not a finite number",
                                      "Exception in GenerateShareCode: a name in the layout is not UTF-8 text"}));
}

}  // namespace
}  // namespace larkspur
