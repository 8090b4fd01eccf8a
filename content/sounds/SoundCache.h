#pragma once
// Synthesized clips kept on disk between runs, so a start does not synthesize again what
// the last start made: the menu music alone takes a third of the way to the first menu
// frame. Files live under the data folder's "cache/sounds/<build>/", one per clip; a new
// build of the game (another program file) makes its own folder and removes the others.
// A damaged or short file is ignored (and made again).
#include <optional>
#include <string>

#include "audio/AudioClip.h"

namespace larkspur::sounds {

struct CachedSamples {
  int channels = 1;
  int rate = 0;
  std::vector<float> samples;
};

class SoundCache {
 public:
  // The folder of this build's clips (empty: no cache, e.g. without a data folder).
  static std::string Folder();
  static std::optional<CachedSamples> Load(const std::string& name);
  static void Store(const lark::AudioClip& clip);
};

}  // namespace larkspur::sounds
