// The Larkspur game program: opens the window and runs the start scene.
//
// Options (for development and recordings; players need none):
//   --headless          run without a window (also LARKSPUR_HEADLESS=1)
//   --scene NAME        open another registered scene
//   --size WxH          window size (default 1280x720)
//   --fullscreen        desktop-sized fullscreen
//   --no-vsync          draw as fast as possible
//   --quality N         quality preset 0..4
//   --frames N          stop after N frames
//   --fixed-step S      advance every frame by S seconds
//   --screenshot FILE   save the last frame as a PNG (with --frames)
//   --stats             print frames per second and draw calls every second
//   --version           print the version and the data folder in use
//   --help              print the options
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ContentRegistration.h"
#include "EngineRegistration.h"
#include "GameRegistration.h"
#include "LarkspurBuild.h"
#include "StartScene.h"
#include "app/Application.h"
#include "core/Log.h"
#include "core/Paths.h"
#include "core/Runtime.h"
#include "menu/PlayerSettings.h"
#include "render/Quality.h"
#include "render/Renderer.h"

namespace {

void Usage(std::FILE* to = stderr) {
  std::fprintf(to,
               "usage: larkspur [--headless] [--scene NAME] [--size WxH] [--fullscreen] [--no-vsync]\n"
               "                [--quality 0-4] [--frames N] [--fixed-step S] [--screenshot FILE] [--stats]\n"
               "       larkspur --version | --help\n");
}

bool ParseInt(const char* s, long long& out) {
  char* end = nullptr;
  out = std::strtoll(s, &end, 10);
  return end && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
  lark::RegisterEngineFolders();
  larkspur::RegisterGameFolders();
  larkspur::content::RegisterContentFolders();
  lark::ApplicationOptions options;
  std::string scene = larkspur::kStartScene;
  std::string screenshot;
  int quality = -1;
  bool stats = false;
  bool windowGiven = false;  // the command line sets the window: stored window settings wait
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    long long n = 0;
    if (a == "--version") {
      std::printf("larkspur %s\ndata: %s\n", LARKSPUR_VERSION, lark::AssetsDirectory().c_str());
      return 0;
    } else if (a == "--help" || a == "-h") {
      Usage(stdout);
      return 0;
    } else if (a == "--headless") {
      options.headless = true;
    } else if (a == "--scene") {
      const char* v = next();
      if (!v) return Usage(), 2;
      scene = v;
    } else if (a == "--size") {
      const char* v = next();
      int w = 0, h = 0;
      if (!v || std::sscanf(v, "%dx%d", &w, &h) != 2 || w < 64 || h < 64 || w > 16384 || h > 16384) return Usage(), 2;
      options.width = w;
      options.height = h;
      windowGiven = true;
    } else if (a == "--fullscreen") {
      options.fullscreen = true;
      windowGiven = true;
    } else if (a == "--no-vsync") {
      options.vsync = false;
      windowGiven = true;
    } else if (a == "--quality") {
      const char* v = next();
      if (!v || !ParseInt(v, n) || n < 0 || n > 4) return Usage(), 2;
      quality = static_cast<int>(n);
    } else if (a == "--frames") {
      const char* v = next();
      if (!v || !ParseInt(v, n) || n <= 0) return Usage(), 2;
      options.maxFrames = n;
    } else if (a == "--fixed-step") {
      const char* v = next();
      double s = v ? std::atof(v) : 0.0;
      if (s <= 0.0 || s > 1.0) return Usage(), 2;
      options.fixedFrameTime = s;
    } else if (a == "--screenshot") {
      const char* v = next();
      if (!v) return Usage(), 2;
      screenshot = v;
    } else if (a == "--stats") {
      stats = true;
    } else {
      Usage();
      return 2;
    }
  }

  if (quality >= 0) lark::Quality::SetLevel(quality);
  lark::Application app(options);
  if (!app.Open()) return 2;
  larkspur::PlayerSettings player = larkspur::PlayerSettings::Read();
  if (windowGiven) {
    player.windowWidth = player.windowHeight = 0;
    player.fullscreen = options.fullscreen;
    player.vsync = options.vsync;
  }
  player.Apply();
  if (!lark::Runtime::Get().LoadScene(scene)) {
    app.Close();
    return 3;
  }

  using Clock = std::chrono::steady_clock;
  auto windowStart = Clock::now();
  int windowFrames = 0;
  if (stats) {
    lark::Runtime::Get().afterFrame.Add([&] {
      ++windowFrames;
      double s = std::chrono::duration<double>(Clock::now() - windowStart).count();
      if (s >= 1.0) {
        const auto& st = lark::Renderer::Get().lastFrameStats();
        std::printf("fps %.1f  draw calls %d  triangles %lld  visible %d  culled %d\n", windowFrames / s, st.drawCalls,
                    st.triangles, st.visibleRenderers, st.culledRenderers);
        std::fflush(stdout);
        windowFrames = 0;
        windowStart = Clock::now();
      }
    });
  }
  if (!screenshot.empty()) {
    long long last = options.maxFrames;
    lark::Runtime::Get().beforeFrame.Add([&app, screenshot, last] {
      // The frame that is about to run is the last one: keep its picture.
      if (last <= 0 || lark::Runtime::Get().FrameNumber() == last) app.RequestScreenshot(screenshot);
    });
  }
  int code = app.Run();
  lark::Runtime::Reset();
  app.Close();
  if (!screenshot.empty() && app.lastScreenshot().empty()) return 4;
  return code;
}
