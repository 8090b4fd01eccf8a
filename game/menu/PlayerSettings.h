#pragma once
// The player's device settings beside the game options: volumes, window, frame pacing,
// interface size and pausing in the background. Each is kept under its own key and applied
// to the whole game (every screen), at start and whenever the options screen changes one.
//
// Keys (an absent key reads as the default given):
//   "MasterVolume", "MusicVolume", "EffectsVolume"  float 0..1, absent 1
//   "Fullscreen"        "True"/"False", absent windowed
//   "WindowWidth", "WindowHeight"  integers, screen coordinates; absent: the program's size
//   "VSync"             "True"/"False", absent on
//   "FrameCap"          integer frames per second, 0 or absent: no cap
//   "InterfaceScale"    float 0.75..1.5, absent 1
//   "PauseOnFocusLoss"  "True"/"False", absent: on on a phone, off on a computer
#include <string>

namespace larkspur {

namespace keys {
inline constexpr const char* MasterVolume = "MasterVolume";
inline constexpr const char* MusicVolume = "MusicVolume";
inline constexpr const char* EffectsVolume = "EffectsVolume";
inline constexpr const char* Fullscreen = "Fullscreen";
inline constexpr const char* WindowWidth = "WindowWidth";
inline constexpr const char* WindowHeight = "WindowHeight";
inline constexpr const char* VSync = "VSync";
inline constexpr const char* FrameCap = "FrameCap";
inline constexpr const char* InterfaceScale = "InterfaceScale";
inline constexpr const char* PauseOnFocusLoss = "PauseOnFocusLoss";
}  // namespace keys

struct PlayerSettings {
  float masterVolume = 1.0f, musicVolume = 1.0f, effectsVolume = 1.0f;
  bool fullscreen = false;
  int windowWidth = 0, windowHeight = 0;  // 0: the program's own size
  bool vsync = true;
  int frameCap = 0;  // frames per second; 0: none
  float interfaceScale = 1.0f;
  bool pauseOnFocusLoss = false;

  // The frame caps the options offer (0: none).
  static constexpr int kFrameCaps[] = {0, 30, 60, 120, 144};
  // The window sizes the options offer.
  static constexpr int kWindowSizes[][2] = {{1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}};

  // Whether the game runs on a phone or tablet (pausing in the background is then the default).
  static bool IsPhone();
  // The stored settings; out-of-range values are brought into range.
  static PlayerSettings Read();
  void Write() const;
  // Applies every setting: audio now, the window when there is one, the interface scale and
  // the pause on focus loss for every screen.
  void Apply() const;
  // Read() then Apply(); the game calls it once the window is open.
  static void Load();
};

}  // namespace larkspur
