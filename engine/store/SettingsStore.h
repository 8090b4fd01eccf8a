#pragma once
// The persistent key-value store of the game: case-sensitive text keys, each holding one
// 32-bit signed integer, 32-bit float or text. Reads and writes are in memory; Save()
// writes the changes to the device. Absent keys read as 0, 0.0 and "".
#include <cstddef>
#include <cstdint>
#include <string>

namespace lark {

enum class StoreKind { Absent, Int, Float, Text };

class SettingsStore {
 public:
  // The kind of the value under a key (Absent when there is none).
  static StoreKind KindOf(const std::string& key);
  // A key that holds another kind reads like an absent key of the asked kind.
  static std::int32_t GetInt(const std::string& key);
  static float GetFloat(const std::string& key);
  static std::string GetString(const std::string& key);
  // Writing replaces the value and its kind.
  static void SetInt(const std::string& key, std::int32_t value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);  // harmless for an absent key
  // Writes every change since the last save; true once it is durably on the device.
  static bool Save();

  // The store lives in `directory`/settings.sqlite; the first use opens the default
  // directory (UserDataDirectory()) if Open was not called. Open again switches stores
  // (the old one is saved and closed first).
  static void Open(const std::string& directory = "");
  // Saves and closes; the next use opens the default directory again.
  static void Close();

  // The store file in use (opens the store if needed).
  static std::string FilePath();
  // Keys written or deleted since the last successful save.
  static std::size_t PendingChanges();
};

}  // namespace lark
