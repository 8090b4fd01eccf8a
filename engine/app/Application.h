#pragma once
// The game's window and main loop. Open() makes an SDL window with an OpenGL 3.3 core
// context (or nothing, headless), Run() then repeats one frame until the player closes the
// window or Quit() is called:
//   1. Input::BeginFrame(), then every pending SDL event goes to WindowBridge::rawEvent
//      (the interface layer) and, unless a listener consumed it, into Input;
//   2. Runtime::Get().Step(dt) (physics steps, frame steps, routines, render, interface);
//   3. an F12 screenshot if asked for, then the buffer swap (vsync).
// Headless (LARKSPUR_HEADLESS=1, or options.headless) the same steps run without a window.
//
//   lark::Application app;                   // defaults: 1280x720, resizable, vsync
//   if (!app.Open()) return 2;               // one clear message already logged
//   lark::Runtime::Get().LoadScene("Viewer");
//   return app.Run();
#include <optional>
#include <string>

#include "core/Notification.h"

namespace lark {

struct ApplicationOptions {
  std::string title = "Larkspur";
  int width = 1280;  // window size in screen coordinates
  int height = 720;
  bool fullscreen = false;  // desktop-sized borderless fullscreen
  bool vsync = true;
  bool resizable = true;
  bool hidden = false;           // no visible window (offscreen tests)
  std::optional<bool> headless;  // unset: LARKSPUR_HEADLESS decides
  long long maxFrames = 0;       // > 0: Run() stops after this many frames
  double fixedFrameTime = 0.0;   // > 0: every frame advances this many seconds (recordings, tests)
};

class Application {
 public:
  explicit Application(ApplicationOptions options = {});
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Opens the window and the graphics context. False after one error line when the window
  // or an OpenGL 3.3 context cannot be made (the caller should exit non-zero).
  bool Open();
  // Runs frames until quit; returns the exit code (0).
  int Run();
  // One frame of the loop (events, runtime step, screenshot, swap). False once quitting.
  bool RunFrame(double dt);
  // Ends the run after this frame; the first call raises `quitRequested`.
  void Quit();
  bool quitting() const { return quitting_; }
  void Close();

  bool headless() const { return headless_; }
  bool hasFocus() const { return focus_; }
  void SetFullscreen(bool on);
  bool fullscreen() const;
  void SetVSync(bool on);
  // At most this many frames a second (0: no cap beyond vsync).
  void SetFrameRateCap(int framesPerSecond) { frameRateCap_ = framesPerSecond > 0 ? framesPerSecond : 0; }
  int frameRateCap() const { return frameRateCap_; }
  // Resizes the window (screen coordinates); the drawable size follows.
  void SetWindowSize(int width, int height);
  // Saves the next drawn frame as a PNG (F12 does this into the pictures folder).
  void RequestScreenshot(std::string path = {});
  const std::string& lastScreenshot() const { return lastScreenshot_; }

  // The running application, if any.
  static Application* current();
  // Raised with false when the window loses focus and true when it gets it back (the audio
  // layer pauses on false).
  static inline Notification<bool> focusChanged;
  // Raised when the window's drawable size changed (pixels).
  static inline Notification<int, int> resized;
  // Raised once when the run is asked to end (the window closed, Quit()), while every scene
  // still exists: the last chance to store what leaving a scene would store.
  static inline Notification<> quitRequested;

 private:
  struct Impl;
  void PumpEvents();
  void UpdateSizes();
  ApplicationOptions options_;
  Impl* impl_ = nullptr;
  bool headless_ = false;
  bool open_ = false;
  bool openFailed_ = false;  // Open() was tried and failed: Run() does not try again
  bool quitting_ = false;
  bool focus_ = true;
  int frameRateCap_ = 0;
  bool screenshotRequested_ = false;
  std::string screenshotPath_;
  std::string lastScreenshot_;
};

// Text on the system clipboard (an in-memory clipboard when headless).
std::string GetClipboardText();
void SetClipboardText(const std::string& text);
// Opens a web address in the browser. Only http, https and mailto addresses are opened;
// anything else is refused with one log line (addresses may come from content or players).
bool OpenWebAddress(const std::string& url);

}  // namespace lark
