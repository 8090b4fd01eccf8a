#pragma once
// The forms in which the game keeps values in the SettingsStore.
//
// - True/False options: the texts "True" and "False". A reader compares with one of them, and
//   which one decides what an absent key means: IsTrue (absent reads false) or IsNotFalse
//   (absent reads true).
// - Presence flags (achievement flags, engine statistics): the writer stores "True" while the
//   flag holds and writes nothing otherwise; any stored value, even "False", means set.
// - Positions: the Base64 text of 13 bytes, byte 0 = 0 (the tag of a float array), then x, y, z
//   as little-endian 32-bit IEEE floats. A missing, malformed or short text reads as (0, 0, 0).
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace larkspur {

inline constexpr const char* TrueText = "True";
inline constexpr const char* FalseText = "False";

// True/False options.
bool IsTrue(const std::string& key);      // stored text is "True"; absent: false
bool IsNotFalse(const std::string& key);  // stored text is not "False"; absent: true
// whenAbsent picks the comparison: true reads like IsNotFalse, false like IsTrue.
bool ReadBool(const std::string& key, bool whenAbsent);
void WriteBool(const std::string& key, bool value);

// Presence flags.
bool HasFlag(const std::string& key);
void SetFlag(const std::string& key);  // stores "True"; clearing a flag is DeleteKey

// Positions.
std::string EncodePosition(const glm::vec3& position);
// The three floats, or nothing when the text is not a position of at least three floats.
std::optional<glm::vec3> DecodePosition(std::string_view text);
glm::vec3 ReadPosition(const std::string& key);  // (0, 0, 0) when absent or unreadable
void WritePosition(const std::string& key, const glm::vec3& position);

}  // namespace larkspur
