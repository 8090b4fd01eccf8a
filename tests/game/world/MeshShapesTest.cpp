// Colliders without a shape of their own take it from the mesh their object draws.
#include <gtest/gtest.h>

#include "core/Runtime.h"
#include "physics/BoxCollider.h"
#include "physics/MeshCollider.h"
#include "physics/Physics.h"
#include "render/MeshBuilder.h"
#include "render/MeshRenderer.h"

namespace larkspur::test {
namespace {

using lark::Runtime;

TEST(MeshShapes, CollidersFitTheDrawnMeshAndFallBackToAUnitBoxWithoutOne) {
  Runtime::Reset();
  auto& boiler = Runtime::Get().CreateObject("Boiler");
  boiler.AddComponent<lark::MeshRenderer>().mesh = lark::MeshBuilder::Box({2.0f, 3.0f, 4.0f});
  auto& box = boiler.AddComponent<lark::BoxCollider>();
  EXPECT_TRUE(box.fittedToMesh());
  EXPECT_EQ(box.size(), glm::vec3(2.0f, 3.0f, 4.0f));

  auto& bare = Runtime::Get().CreateObject("Bare");
  bare.transform.SetPosition({20.0f, 0.0f, 0.0f});
  auto& unit = bare.AddComponent<lark::BoxCollider>();
  EXPECT_FALSE(unit.fittedToMesh());
  EXPECT_EQ(unit.size(), glm::vec3(1.0f));

  auto& ramp = Runtime::Get().CreateObject("Ramp");
  ramp.transform.SetPosition({-20.0f, 0.0f, 0.0f});
  ramp.AddComponent<lark::MeshRenderer>().mesh = lark::MeshBuilder::Box({6.0f, 1.0f, 6.0f});
  ramp.AddComponent<lark::MeshCollider>();

  // Rays find the fitted shapes: the boiler's top at 1.5 m, the ramp's at 0.5 m.
  lark::Physics::SyncTransforms();
  auto top = lark::Physics::Raycast({0.0f, 10.0f, 1.5f}, {0.0f, -1.0f, 0.0f});
  ASSERT_TRUE(top);
  EXPECT_NEAR(top->point.y, 1.5f, 1e-3f);
  auto deck = lark::Physics::Raycast({-18.0f, 10.0f, 2.0f}, {0.0f, -1.0f, 0.0f});
  ASSERT_TRUE(deck);
  EXPECT_NEAR(deck->point.y, 0.5f, 1e-3f);
  Runtime::Reset();
}

}  // namespace
}  // namespace larkspur::test
