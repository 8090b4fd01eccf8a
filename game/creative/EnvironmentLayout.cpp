/*
 * Stores and reads one creative track's placed objects and ground choice as separate SettingsStore
 * keys, and clears those keys in bulk. Object keys carry a slot number and a track number, and a
 * stored count tells the reader how many slots to visit. Writing can leave slots empty, so reading
 * treats a slot without its index or position as absent and returns a compact list. A save has to
 * delete the old object keys before writing, or stale slots would be read back as objects.
 */
#include "creative/EnvironmentLayout.h"

#include <glm/geometric.hpp>

#include "foundation/StoredKeys.h"
#include "foundation/StoredValues.h"
#include "store/SettingsStore.h"

namespace larkspur {

using lark::SettingsStore;

namespace {

void DeleteIfPresent(const std::string& key) {
  if (SettingsStore::HasKey(key)) SettingsStore::DeleteKey(key);
}

}  // namespace

void DeleteObjectKeys(int track, int catalogueSize) {
  for (int i = 0; i <= catalogueSize - 2; ++i) {
    DeleteIfPresent(keys::PlacedObjectsPosition(i, track));
    DeleteIfPresent(keys::PlacedObjectsIndex(i, track));
    DeleteIfPresent(keys::PlacedObjectsAngle(i, track));
    // Saving writes only the angle key, so an old rotate key left here would override the new
    // angle on the next read.
    DeleteIfPresent(keys::PlacedObjectsRotate(i, track));
  }
}

void WriteObjectRecords(int track, const std::vector<PlacedRecord>& records, const glm::vec3& startingPosition) {
  int i = 0;
  for (const PlacedRecord& r : records) {
    const glm::vec3 d = r.position - startingPosition;
    // The limit is on the squared distance, so it means 0.00001 units from the start. A skipped
    // record still uses up its number: with three records and the second at the start, slots 0 and
    // 2 are written and the count is 3.
    if (glm::dot(d, d) >= 1e-10f) {
      WritePosition(keys::PlacedObjectsPosition(i, track), r.position);
      SettingsStore::SetInt(keys::PlacedObjectsIndex(i, track), r.index);
      SettingsStore::SetFloat(keys::PlacedObjectsAngle(i, track), r.angle);
    }
    ++i;
  }
  SettingsStore::SetInt(keys::PlacedObjectsCount(track), i);
}

std::vector<PlacedRecord> ReadObjectRecords(int track, int catalogueSize) {
  std::vector<PlacedRecord> out;
  const std::string countKey = keys::PlacedObjectsCount(track);
  if (!SettingsStore::HasKey(countKey)) return out;
  const int count = SettingsStore::GetInt(countKey);
  for (int i = 0; i < count; ++i) {
    const std::string indexKey = keys::PlacedObjectsIndex(i, track);
    const std::string positionKey = keys::PlacedObjectsPosition(i, track);
    if (!SettingsStore::HasKey(indexKey) || !SettingsStore::HasKey(positionKey)) continue;
    PlacedRecord r;
    r.index = SettingsStore::GetInt(indexKey);
    r.position = ReadPosition(positionKey);
    // Only the presence of this older key matters, not its value, and it wins over a stored angle.
    // With neither key the angle stays 0.
    if (SettingsStore::HasKey(keys::PlacedObjectsRotate(i, track)))
      r.angle = 90.0f;
    else if (SettingsStore::HasKey(keys::PlacedObjectsAngle(i, track)))
      r.angle = SettingsStore::GetFloat(keys::PlacedObjectsAngle(i, track));
    // The catalogue may differ from the one the record was saved with, so an index outside it is
    // dropped here, before a caller can use it for a lookup.
    if (r.index < 0 || r.index >= catalogueSize) continue;
    out.push_back(r);
  }
  return out;
}

void WriteGroundTexture(int track, int groundTextureIndex) {
  SettingsStore::SetInt(keys::TerrainID(track), groundTextureIndex);
}

std::optional<int> ReadGroundTexture(int track) {
  const std::string key = keys::TerrainID(track);
  // An empty result tells a track with no saved choice apart from one saved with ground 0.
  if (!SettingsStore::HasKey(key)) return std::nullopt;
  return SettingsStore::GetInt(key);
}

void ClearAllEnvironmentKeys() {
  for (int t = 0; t < kClearedTracks; ++t)
    for (int i = 0; i < kClearedRecords; ++i) {
      DeleteIfPresent(keys::PlacedObjectsPosition(i, t));
      DeleteIfPresent(keys::PlacedObjectsIndex(i, t));
      DeleteIfPresent(keys::PlacedObjectsRotate(i, t));
    }
  for (int t = 0; t < kClearedRecords; ++t)
    for (int n = 0; n < kClearedRecords; ++n) {
      DeleteIfPresent(keys::TrackMarkerPosition(n, t));
      DeleteIfPresent(keys::TrackMarkerSplineName(n, t));
      DeleteIfPresent(keys::TrackMarkerSegmentName(n, t));
    }
  DeleteTerrainHeightKeys();
}

void DeleteTerrainHeightKeys() {
  for (int id = 1; id <= kClearedTerrainIds; ++id)
    for (int row = 0; row < kClearedCells; ++row)
      for (int col = 0; col < kClearedCells; ++col) SettingsStore::DeleteKey(keys::TerrainHeight(id, row, col));
}

}  // namespace larkspur
