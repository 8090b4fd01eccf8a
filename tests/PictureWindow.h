#pragma once
// For tests that draw pictures in a real window, made only on request: run with
// LARKSPUR_PICTURES_DIR set, under a display (xvfb-run).
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Application.h"
#include "core/Runtime.h"
#include "render/Image.h"
#include "store/SettingsStore.h"

namespace larkspur::test {

// The folder the pictures go to, created; empty when pictures were not asked for (skip then).
inline std::filesystem::path PicturesDir() {
  const char* dir = std::getenv("LARKSPUR_PICTURES_DIR");
  if (!dir || !std::getenv("DISPLAY")) return {};
  const std::filesystem::path path = std::filesystem::absolute(dir);
  std::filesystem::create_directories(path);
  return path;
}

// A real window over a settings store of its own; when it goes, the scenes, the window and the
// store go with it and the store's folder is removed.
class PictureWindow {
 public:
  explicit PictureWindow(const std::string& storeName)
      : store_(std::filesystem::temp_directory_path() / (storeName + "-" + std::to_string(::getpid()))),
        storeOpened_((lark::SettingsStore::Open(store_.string()), SkipDrivingHints(), true)),
        app_(Windowed()) {}
  ~PictureWindow() {
    lark::Runtime::Reset();
    app_.Close();
    lark::SettingsStore::Close();
    std::filesystem::remove_all(store_);
  }
  PictureWindow(const PictureWindow&) = delete;
  PictureWindow& operator=(const PictureWindow&) = delete;

  lark::Application& app() { return app_; }

 private:
  // Pictures show the level as a player who has driven before sees it; a picture of the
  // first-drive hints shows them itself.
  static void SkipDrivingHints() { lark::SettingsStore::SetInt("DrivingHintsShown", 1); }
  static lark::ApplicationOptions Windowed() {
    lark::ApplicationOptions options;
    options.headless = false;
    options.vsync = false;
    return options;
  }

  std::filesystem::path store_;
  bool storeOpened_;
  lark::Application app_;
};

// Draws one more frame into `path` (a PNG); the path of the picture written, empty when none was.
inline std::string Snapshot(lark::Application& app, const std::filesystem::path& path) {
  app.RequestScreenshot(path.string());
  app.RunFrame(1.0 / 60);
  return app.lastScreenshot();
}

// Mean colour of a block of a picture (fractions of its width and height from the top left).
inline glm::vec3 MeanColour(const lark::Image& img, float x0, float y0, float x1, float y1) {
  glm::dvec3 sum(0.0);
  int n = 0;
  for (int y = static_cast<int>(y0 * img.height); y < static_cast<int>(y1 * img.height); ++y) {
    for (int x = static_cast<int>(x0 * img.width); x < static_cast<int>(x1 * img.width); ++x) {
      const std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
      sum += glm::dvec3(p[0], p[1], p[2]);
      ++n;
    }
  }
  return n ? glm::vec3(sum / static_cast<double>(n)) / 255.0f : glm::vec3(0.0f);
}

}  // namespace larkspur::test
