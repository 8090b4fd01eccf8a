#pragma once
// The exchangeable state of one custom environment (StateInfo) and its share code: the
// record as JSON (members in field order, no whitespace, absent lists as null, floats that
// read back to the same 32-bit value), encoded as UTF-8 and then as standard Base64 with
// padding. A code made by one installation loads in another.
//
// A pasted code is untrusted: LoadShareCode refuses text that is not Base64, not UTF-8, not
// JSON of the record's shape, larger than kMaxShareCodeLength, or with values outside the
// ranges below, and then leaves the record as it was. The scene-specific limits (catalogue
// size, heightmap size, number of tracks) are checked by whoever applies the record.
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

namespace larkspur {

// The flat base height of a creative terrain, as a heightmap value: the float 0x3D875F70.
inline constexpr float kBaseTerrainHeight = 0.0661f;

// Limits of a share code, whatever the scene.
// The longest text the clipboard and a text field carry, so every code made here can be pasted.
inline constexpr std::size_t kMaxShareCodeLength = 262144;
inline constexpr int kMaxShareTracks = 9;  // track indices 0..8
inline constexpr std::size_t kMaxShareObjects = 2000;
inline constexpr std::size_t kMaxShareMarkers = 1000;
inline constexpr std::size_t kMaxShareCells = 256 * 256;
inline constexpr int kMaxShareCell = 255;               // rows and columns 0..255
inline constexpr int kMaxShareItemIndex = 999;          // catalogue indices 0..999
inline constexpr float kMaxShareCoordinate = 10000.0f;  // world units either side of 0
inline constexpr float kMaxShareAngle = 360.0f;         // degrees either side of 0
inline constexpr std::size_t kMaxShareName = 200;       // bytes of a spline or control point name

struct SerializableVector3 {
  float x = 0.0f, y = 0.0f, z = 0.0f;

  SerializableVector3() = default;
  SerializableVector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  explicit SerializableVector3(const glm::vec3& v) : x(v.x), y(v.y), z(v.z) {}
  glm::vec3 ToVector3() const { return {x, y, z}; }
  bool operator==(const SerializableVector3&) const = default;
};

struct HeightmapItem {
  std::int32_t z = 0;  // row: first heightmap index, along world z
  std::int32_t x = 0;  // column: second heightmap index, along world x
  float height = 0.0f;
  bool operator==(const HeightmapItem&) const = default;
};

// Equality compares floats by value; tests that need bit equality compare the codes.
struct StateInfo {
  std::int32_t TrackIndex = 0;
  std::optional<std::vector<SerializableVector3>> PlacedObjectsPosition;
  std::optional<std::vector<float>> PlacedObjectsRotate;
  std::optional<std::vector<std::int32_t>> PlacedObjectsIndex;
  std::optional<std::vector<SerializableVector3>> MarkerPostions;
  std::optional<std::vector<std::string>> TrackMarkerSplineName;
  std::optional<std::vector<std::string>> TrackMarkerSegmentName;
  std::optional<std::vector<HeightmapItem>> HeightmapData;
  bool operator==(const StateInfo&) const = default;
};

// One track marker as the state reads it.
struct MarkerRecord {
  glm::vec3 position{0.0f};
  std::string splineName;   // the TrackSpline that owns the marker's control point
  std::string segmentName;  // the control point
};

// What the state reads of one track-editing controller (ModifyTrack implements it).
class MarkerHolder {
 public:
  virtual ~MarkerHolder() = default;
  virtual bool IsActiveInScene() const = 0;
  // The markers in their stored order; may throw when a marker has gone.
  virtual std::vector<MarkerRecord> MarkerRecords() const = 0;
};

// A share code that cannot be made or read; the message is a sentence for the player.
struct ShareCodeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class CurrentState {
 public:
  StateInfo MyStateInfo;
  std::string ShareCode;

  // Fills MyStateInfo from the live editor. `heightmap` is row-major, heightmapHeight rows of
  // heightmapWidth columns; a null holder counts as missing. The rotations and indices are
  // taken over (moved) as the controller's own lists.
  void LoadState(const std::vector<glm::vec3>& placedObjectsPosition, std::vector<float> placedObjectsRotate,
                 std::vector<std::int32_t> placedObjectsIndex,
                 std::span<const MarkerHolder* const> modifyTrackControllers, std::int32_t trackIndex,
                 std::span<const float> heightmapData, int heightmapWidth, int heightmapHeight);
  // The share code of MyStateInfo, also kept in ShareCode; "" when it cannot be made (logged).
  std::string GenerateShareCode();
  // Replaces MyStateInfo by the code's record; false, with the record unchanged and the reason
  // in LastError(), when the code is refused.
  bool LoadShareCode(std::string_view code);
  // Why the last LoadShareCode refused its code, as a sentence for the player; "" after success.
  const std::string& LastError() const { return lastError_; }

 private:
  std::string lastError_;
};

// The record as the share code's JSON text, and back. Both throw ShareCodeError.
std::string StateToJson(const StateInfo& state);
StateInfo StateFromJson(std::string_view text);
// The whole decoding of a code: Base64, UTF-8, JSON, shape and ranges. Throws ShareCodeError.
StateInfo DecodeShareCode(std::string_view code);

// The shortest text that reads back to the same float, always with a decimal point ("1.0",
// "0.0661", "1.0e+20"). Throws ShareCodeError for NaN and infinities, which JSON cannot hold.
std::string FloatText(float value);

}  // namespace larkspur
