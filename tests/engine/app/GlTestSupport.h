#pragma once
// A real OpenGL context for renderer tests. Tests that need one call RequireGl(), which
// skips them when no display or no OpenGL 3.3 is available (run under `xvfb-run -a`).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app/Application.h"
#include "core/Log.h"
#include "render/Image.h"
#include "render/Renderer.h"

namespace lark::testing {

inline Application* GlApp() {
  static std::unique_ptr<Application> app = [] {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return std::unique_ptr<Application>();
    ApplicationOptions o;
    o.headless = false;
    o.width = 320;
    o.height = 200;
    o.vsync = false;
    o.title = "Larkspur renderer test";
    auto a = std::make_unique<Application>(o);
    if (!a->Open()) a.reset();
    Log::ClearCaptured();
    return a;
  }();
  return app.get();
}

#define LARK_REQUIRE_GL()                                                        \
  do {                                                                           \
    if (!::lark::testing::GlApp()) GTEST_SKIP() << "no display with OpenGL 3.3"; \
  } while (0)

// Colour statistics of a region of a picture (fractions of width and height, from the top-left).
struct Region {
  glm::vec3 mean{0.0f};
  int distinctColours = 0;  // after quantising each channel to 16 levels
};

inline Region Measure(const Image& img, float x0, float y0, float x1, float y1) {
  Region r;
  std::vector<bool> seen(4096, false);
  int n = 0;
  glm::dvec3 sum(0.0);
  for (int y = static_cast<int>(y0 * img.height); y < static_cast<int>(y1 * img.height); ++y) {
    for (int x = static_cast<int>(x0 * img.width); x < static_cast<int>(x1 * img.width); ++x) {
      glm::u8vec4 c = img.At(x, y);
      sum += glm::dvec3(c.x, c.y, c.z) / 255.0;
      ++n;
      int key = (c.x >> 4) << 8 | (c.y >> 4) << 4 | (c.z >> 4);
      if (!seen[key]) {
        seen[key] = true;
        ++r.distinctColours;
      }
    }
  }
  if (n) r.mean = glm::vec3(sum / static_cast<double>(n));
  return r;
}

// Mean absolute difference of two same-sized pictures, 0..1.
inline float Difference(const Image& a, const Image& b) {
  if (a.width != b.width || a.height != b.height || a.rgba.empty()) return 1.0f;
  double d = 0;
  for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
    for (int k = 0; k < 3; ++k) d += std::abs(static_cast<int>(a.rgba[i + k]) - static_cast<int>(b.rgba[i + k]));
  }
  return static_cast<float>(d / (a.rgba.size() / 4 * 3) / 255.0);
}

}  // namespace lark::testing
