#pragma once
// Game-wide audio controls: master volume, pausing all game sound, muting while the window
// is in the background, and the sound device.
//
// Every source keeps its own state (playing, clip, time, volume, pitch) whether or not a
// device is open: playback time advances with the frames the runtime runs (their real
// duration, Runtime::RealFrameTime, which is what a device plays), so game logic and
// its tests behave the same on a machine without sound. The runtime's frame end
// (Runtime::afterFrame) brings the device in line with the sources.
#include <string>

#include "audio/AudioSource.h"

namespace lark {

class Audio {
 public:
  // 0..1, applied on top of every source.
  static void SetMasterVolume(float volume);
  static float masterVolume();
  // The scene's own level on top of the player's master volume (a muffled cab, 0..1).
  static void SetSceneVolume(float volume);
  static float sceneVolume();
  // 0..1 for the sources of one group (music, effects), on top of the master volume.
  static void SetGroupVolume(AudioGroup group, float volume);
  static float groupVolume(AudioGroup group);

  // Holds every source's playback where it is (sources with ignorePause keep playing).
  // Sources started while paused begin when play resumes. isPlaying stays true throughout.
  static void PauseAll();
  static void ResumeAll();
  static bool paused();

  // The window layer calls this when the window gains or loses the input focus: sound is
  // muted (not paused) while the game is in the background.
  static void SetFocused(bool focused);
  static bool focused();
  // The gain the device output gets: master volume, or 0 while muted.
  static float outputGain();

  // Whether a device may be opened (default: yes, except in a headless run, LARKSPUR_HEADLESS
  // set, unless ALSOFT_DRIVERS names a driver). Turning it off closes an open device.
  static void SetDeviceAllowed(bool allowed);
  static bool deviceOpen();
  static std::string deviceName();

  // Sounds playing now (one-shots count one each) and the most that can play at once; a
  // sound started beyond the limit is skipped with one warning line.
  static int activeVoices();
  static int voiceLimit();

  // Advances every source by `seconds` and updates the device. The runtime's frame end
  // calls it; call it directly only when driving audio without a runtime frame.
  static void Update(float seconds);
  // Stops every sound at once.
  static void StopAll();
  // Stops everything, restores the defaults above and closes the device (tests; the end of
  // the program).
  static void Reset();
};

}  // namespace lark
