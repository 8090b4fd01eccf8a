#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "core/Runtime.h"

namespace lark::test {
namespace {

bool Near(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) { return glm::all(glm::epsilonEqual(a, b, eps)); }

TEST(Transforms, ParentsCarryChildren) {
  Runtime::Reset();
  auto& rt = Runtime::Get();
  auto& train = rt.CreateObject("Train");
  auto& engine = rt.CreateObject("Engine", &train);
  engine.transform.SetLocalPosition({0, 0, -5});
  train.transform.SetPosition({100, 0, 0});
  train.transform.SetEulerAngles({0, 90, 0});
  EXPECT_TRUE(Near(engine.transform.position(), {95, 0, 0}));
  EXPECT_TRUE(Near(engine.transform.forward(), {-1, 0, 0}));
  engine.transform.SetParent(nullptr);  // keeps its world placement
  EXPECT_TRUE(Near(engine.transform.position(), {95, 0, 0}));
  train.transform.SetPosition({0, 0, 0});
  EXPECT_TRUE(Near(engine.transform.position(), {95, 0, 0}));
}

TEST(Transforms, EulerAnglesRoundTrip) {
  for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(0, 270, 0), glm::vec3(45, 0, 350), glm::vec3(80, 120, 5)}) {
    glm::vec3 back = QuatToEuler(EulerToQuat(e));
    EXPECT_TRUE(Near(back, e, 1e-2f)) << e.x << " " << e.y << " " << e.z;
  }
}

TEST(Transforms, LookAtFacesTheTarget) {
  Runtime::Reset();
  auto& cam = Runtime::Get().CreateObject("Camera");
  cam.transform.SetPosition({0, 10, 10});
  cam.transform.LookAt({0, 0, 0});
  EXPECT_TRUE(Near(cam.transform.forward(), glm::normalize(glm::vec3(0, -10, -10))));
  EXPECT_GT(cam.transform.up().y, 0.0f);
}

}  // namespace
}  // namespace lark::test
