// A pasted share code, the way the import window reads it. Input that starts with '{' is taken
// as the code's JSON and encoded first, so the fuzzer explores the record's shape as well as
// the Base64 around it. A refused code leaves the record as it was and says why; an accepted
// one makes a code that reads back to the same bytes; the settings store is never written.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

#include "core/Log.h"
#include "creative/CurrentState.h"
#include "foundation/Base64.h"
#include "store/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using lark::SettingsStore;
  static const bool ready = [] {
    lark::Log::SetEcho(false);
    lark::Log::SetFile("-");
    SettingsStore::Open(
        (std::filesystem::temp_directory_path() / ("larkspur-fuzz-share-" + std::to_string(getpid()))).string());
    SettingsStore::SetInt("PlacedObjectsCount-0", 4);
    return SettingsStore::Save();
  }();
  if (!ready) std::abort();
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string code = !input.empty() && input[0] == '{' ? larkspur::Base64Encode(std::span(data, size)) : input;

  larkspur::CurrentState state;
  state.MyStateInfo.TrackIndex = 5;
  state.MyStateInfo.PlacedObjectsIndex = {{1, 2}};
  const larkspur::StateInfo before = state.MyStateInfo;
  if (!state.LoadShareCode(code)) {
    if (!(state.MyStateInfo == before) || state.LastError().empty()) std::abort();
  } else {
    const std::string again = state.GenerateShareCode();
    larkspur::CurrentState read;
    if (again.empty() || !read.LoadShareCode(again) || read.GenerateShareCode() != again) std::abort();
  }
  if (SettingsStore::PendingChanges() != 0 || SettingsStore::GetInt("PlacedObjectsCount-0") != 4) std::abort();
  lark::Log::ClearCaptured();
  return 0;
}
