#pragma once
// Small helpers shared by the animation tests: a fresh runtime per test, frame stepping and
// reading a part's turn about one axis.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Runtime.h"

namespace lark::testing {

class AnimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Runtime::Reset();
    Log::SetFile("-");
    Log::SetEcho(false);
    Log::ClearCaptured();
  }
  void TearDown() override { Runtime::Reset(); }

  GameObject& Make(const std::string& name, GameObject* parent = nullptr) {
    return Runtime::Get().CreateObject(name, parent);
  }
  // Runs frames of `dt` seconds until `seconds` of game time have passed.
  static void Run(double seconds, double dt = 0.05) {
    int frames = static_cast<int>(std::lround(seconds / dt));
    for (int i = 0; i < frames; ++i) Runtime::Get().Step(dt);
  }
  static std::vector<LogLine> Warnings() {
    std::vector<LogLine> out;
    for (auto& l : Log::TakeCaptured()) {
      if (l.level != LogLevel::Info) out.push_back(l);
    }
    return out;
  }
};

// Signed turn of `q` about the unit `axis`, in degrees within (-180, 180].
inline float TurnAbout(const glm::quat& q, const glm::vec3& axis) {
  float s = glm::dot(glm::vec3(q.x, q.y, q.z), axis);
  float deg = glm::degrees(2.0f * std::atan2(s, q.w));
  while (deg > 180.0f) deg -= 360.0f;
  while (deg <= -180.0f) deg += 360.0f;
  return deg;
}

}  // namespace lark::testing
