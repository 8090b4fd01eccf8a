#pragma once
// A custom environment's layout in the SettingsStore, per creative track t: the object
// records ("PlacedObjectsIndex"{i}"-"{t}, "PlacedObjectsPosition"..., "PlacedObjectsAngle"...,
// the older "PlacedObjectsRotate"... presence form, "PlacedObjectsCount-"{t}), the ground
// texture ("TerrainID-"{t}), and the clearing of every track's layout by fixed index ranges.
// Markers and painted heights are written by their own components under their own keys.
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

namespace larkspur {

// One placed object as stored.
struct PlacedRecord {
  std::int32_t index = 0;  // catalogue index
  glm::vec3 position{0.0f};
  float angle = 0.0f;  // degrees
  bool operator==(const PlacedRecord&) const = default;
};

// The ranges the clearing covers: tracks 0..8 and object records 0..98; marker tracks and
// records 0..98; terrain ids 1..4, heightmap rows and columns 0..255.
inline constexpr int kClearedTracks = 9;
inline constexpr int kClearedRecords = 99;
inline constexpr int kClearedTerrainIds = 4;
inline constexpr int kClearedCells = 256;

// Deletes the object keys of records 0 .. catalogueSize - 2 of track t (the first step of a save).
void DeleteObjectKeys(int track, int catalogueSize);
// Writes the records under their list positions, skipping (but counting) those that lie at the
// starting position (squared distance below 1e-10), then "PlacedObjectsCount-"{t}.
void WriteObjectRecords(int track, const std::vector<PlacedRecord>& records, const glm::vec3& startingPosition);
// The records of track t that pass the reading rules, in record order; a record whose
// catalogue index is not below catalogueSize, or whose index or position key is missing, is
// skipped and leaves no gap. Angle: 90 when the older presence key exists, else the stored angle.
std::vector<PlacedRecord> ReadObjectRecords(int track, int catalogueSize);

void WriteGroundTexture(int track, int groundTextureIndex);
std::optional<int> ReadGroundTexture(int track);

// Deletes every track's object records and marker records, then the painted heights.
void ClearAllEnvironmentKeys();
// Deletes "TER"{id}"-"{row}"-"{col} for ids 1..4, rows and columns 0..255.
void DeleteTerrainHeightKeys();

}  // namespace larkspur
