#include <gtest/gtest.h>

#include <cmath>

#include "core/Log.h"
#include "core/Runtime.h"
#include "render/MeshBuilder.h"
#include "render/MeshRenderer.h"
#include "render/SkinnedMeshRenderer.h"
#include "world/MeshCombining.h"

namespace larkspur::test {
namespace {

using lark::GameObject;
using lark::Runtime;

// A mesh of `n` vertices in a fan (n - 2 triangles).
lark::MeshPtr Fan(int n) {
  auto m = std::make_shared<lark::Mesh>("Fan");
  for (int i = 0; i < n; ++i) m->positions.push_back({std::cos(i * 0.5f), std::sin(i * 0.5f), 0});
  for (int i = 1; i + 1 < n; ++i) m->indices.insert(m->indices.end(), {0u, std::uint32_t(i), std::uint32_t(i + 1)});
  m->MarkChanged();
  return m;
}

struct Combining : ::testing::Test {
  void SetUp() override {
    lark::Log::SetEcho(false);
    Runtime::Reset();
  }
  void TearDown() override { Runtime::Reset(); }
  static GameObject& Part(GameObject* parent, const char* name, lark::MeshPtr mesh, glm::vec3 at) {
    auto& g = Runtime::Get().CreateObject(name, parent);
    g.transform.SetLocalPosition(at);
    g.AddComponent<lark::MeshRenderer>().mesh = std::move(mesh);
    return g;
  }
};

TEST_F(Combining, MeshMergerMakesOneSkinnedMeshWithABonePerPart) {
  auto& group = Runtime::Get().CreateObject("Windmill");
  auto& a = Part(&group, "Sail", Fan(4), {0, 0, 0});
  auto& b = Part(&group, "Tower", Fan(6), {5, 0, 0});
  group.AddComponent<MeshMerger>();
  Runtime::Get().Step(0.0);
  auto* skinned = group.FindComponent<lark::SkinnedMeshRenderer>();
  ASSERT_NE(skinned, nullptr);
  const lark::Mesh& m = *skinned->mesh;
  EXPECT_EQ(m.vertexCount(), 10u);
  EXPECT_EQ(m.name, "Windmill");
  // The second part's indices are raised by 4 and its vertices belong to bone 1.
  EXPECT_EQ(m.indices[6], 4u);
  EXPECT_EQ(m.boneWeights[4].bones.x, 1);
  EXPECT_EQ(m.boneWeights[3].bones.x, 0);
  ASSERT_EQ(skinned->bones.size(), 2u);
  EXPECT_EQ(skinned->bones[1].Get(), &b);
  EXPECT_EQ(m.bindPoses.size(), 2u);
  EXPECT_FALSE(a.FindComponent<lark::MeshRenderer>()->enabled());
  // The merged mesh draws what the parts drew, where they stand.
  lark::Bounds drawn = skinned->SkinnedMesh()->bounds();
  EXPECT_NEAR(drawn.max.x, 5.0f + 1.0f, 1e-3f);
}

TEST_F(Combining, CombineMeshBakesThePartsInWorldSpaceOffsetByItsOwnPlacement) {
  struct Case {
    glm::vec3 at;
  };
  for (auto c : {Case{{0, 0, 0}}, Case{{10, 0, 0}}}) {
    Runtime::Reset();
    auto& group = Runtime::Get().CreateObject("Farm");
    group.transform.SetPosition(c.at);
    auto& barn = Part(&group, "Barn", lark::MeshBuilder::Box(), {2, 0, 0});
    Part(&group, "Silo", lark::MeshBuilder::Box(), {-2, 0, 0});
    group.AddComponent<CombineMesh>();
    Runtime::Get().Step(0.0);
    auto* own = group.FindComponent<lark::MeshRenderer>();
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(group.ActiveFlag());
    EXPECT_FALSE(barn.ActiveFlag());
    EXPECT_EQ(own->mesh->vertexCount(), 2 * lark::MeshBuilder::Box()->vertexCount());
    // World-space vertices drawn through the object's own placement: shifted by it once more.
    EXPECT_NEAR(own->bounds().max.x, 2.5f + 2.0f * c.at.x, 1e-3f);
  }
}

}  // namespace
}  // namespace larkspur::test
