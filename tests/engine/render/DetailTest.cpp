// What the frame plan leaves out or simplifies: large meshes drawn by the parts in view,
// simplified copies far away, nothing past the fog's end or smaller than a pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <glm/gtc/matrix_transform.hpp>

#include "core/Runtime.h"
#include "render/Atmosphere.h"
#include "render/Camera.h"
#include "render/FramePlan.h"
#include "render/MeshBuilder.h"
#include "render/MeshClusters.h"
#include "render/MeshLod.h"
#include "render/MeshRenderer.h"
#include "render/Quality.h"

namespace lark {
namespace {

// A long strip of ground along -Z: `cells` quads of 1 x 1, as many triangles times two.
MeshPtr Strip(int cells, float length) {
  auto m = std::make_shared<Mesh>("Strip");
  for (int i = 0; i <= cells; ++i) {
    float z = -length * i / cells;
    m->positions.push_back({-1, 0, z});
    m->positions.push_back({1, 0, z});
  }
  for (int i = 0; i < cells; ++i) {
    std::uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
    m->indices.insert(m->indices.end(), {a, c, b, b, c, d});
  }
  m->MarkChanged();
  return m;
}

class DetailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Runtime::Reset();
    Atmosphere::Reset();
    Quality::SetLevel(2);
    camera = &Runtime::Get().CreateObject("Camera").AddComponent<Camera>();
    camera->farDistance = 2000.0f;
  }
  void TearDown() override { Runtime::Reset(); }
  MeshRenderer& Put(glm::vec3 at, MeshPtr mesh) {
    auto& g = Runtime::Get().CreateObject("Thing");
    g.transform.SetPosition(at);
    auto& r = g.AddComponent<MeshRenderer>();
    r.mesh = std::move(mesh);
    r.SetMaterial(Material::Lit());
    return r;
  }
  FramePlan Plan() {
    Runtime::Get().Step(0.0);
    return BuildFramePlan(*camera, {0, 0, 800, 600}, PlanOptions{});
  }
  static long long Triangles(const FramePlan& p) {
    long long t = 0;
    for (const DrawBatch& b : p.opaque)
      t += (b.indexCount ? b.indexCount : b.mesh->GetSubMesh(b.submesh).indexCount) / 3 * b.instanceCount;
    return t;
  }
  Camera* camera = nullptr;
};

TEST_F(DetailTest, ALargeMeshKeepsItsTrianglesAndDrawsOnlyThePartsInView) {
  auto strip = Strip(4000, 1600.0f);
  std::vector<std::uint32_t> before = strip->indices;
  Put({0, -2, 0}, strip);
  FramePlan ahead = Plan();
  // Sorted by place, the same triangles.
  std::vector<std::uint32_t> after = strip->indices;
  auto tri = [](const std::vector<std::uint32_t>& v) {
    std::vector<std::array<std::uint32_t, 3>> t;
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) t.push_back({v[i], v[i + 1], v[i + 2]});
    std::sort(t.begin(), t.end());
    return t;
  };
  EXPECT_EQ(tri(before), tri(after));
  const auto* clusters = MeshClusters::Of(strip);
  ASSERT_NE(clusters, nullptr);
  std::uint32_t covered = 0;
  for (const MeshCluster& c : *clusters) covered += c.indexCount;
  EXPECT_EQ(covered, strip->indices.size());
  // Looking along the strip everything up to the far clip shows; turned away, nothing does.
  EXPECT_EQ(Triangles(ahead), 8000);
  camera->transform().SetRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
  EXPECT_LT(Triangles(Plan()), 8000 / 10);
}

TEST_F(DetailTest, NothingShowsPastTheFogsEnd) {
  auto box = MeshBuilder::Box();
  Put({0, 0, -100}, box);
  Put({0, 0, -500}, box);
  Atmosphere::fog = true;
  Atmosphere::fogStart = 50;
  Atmosphere::fogEnd = 300;
  EXPECT_EQ(Plan().stats.visibleRenderers, 1);
  Atmosphere::fog = false;
  EXPECT_EQ(Plan().stats.visibleRenderers, 2);
}

TEST_F(DetailTest, SomethingSmallerThanAPixelIsLeftOut) {
  struct Case {
    float size, distance;
    bool shown;
  };
  // 600 pixels high at a 60 degree view: about 520 pixels per unit at distance 1.
  for (auto c : {Case{1.0f, 100.0f, true}, Case{0.01f, 100.0f, false}, Case{0.01f, 2.0f, true}}) {
    Runtime::Reset();
    camera = &Runtime::Get().CreateObject("Camera").AddComponent<Camera>();
    Put({0, 0, -c.distance}, MeshBuilder::Box(glm::vec3(c.size)));
    EXPECT_EQ(Plan().stats.visibleRenderers, c.shown ? 1 : 0) << c.size << " at " << c.distance;
  }
}

TEST_F(DetailTest, FarCopiesDrawASimplerMeshNearOnesTheFullOne) {
  auto ball = MeshBuilder::Sphere(1.0f, 48, 32);
  ASSERT_GT(ball->triangleCount(), MeshLod::kMinTriangles);
  const auto& levels = MeshLod::LevelsOf(ball);
  ASSERT_FALSE(levels.empty());
  EXPECT_LT(levels.back().mesh->triangleCount(), ball->triangleCount() / 4);
  EXPECT_LT(levels.front().error, 0.1f);
  Put({0, 0, -2}, ball);
  FramePlan nearPlan = Plan();
  ASSERT_EQ(nearPlan.opaque.size(), 1u);
  EXPECT_EQ(nearPlan.opaque[0].mesh, ball);
  Runtime::Reset();
  camera = &Runtime::Get().CreateObject("Camera").AddComponent<Camera>();
  camera->farDistance = 2000.0f;
  Put({0, 0, -600}, ball);
  FramePlan farPlan = Plan();
  ASSERT_EQ(farPlan.opaque.size(), 1u);
  EXPECT_NE(farPlan.opaque[0].mesh, ball);
  EXPECT_LT(Triangles(farPlan), static_cast<long long>(ball->triangleCount()));
  // A small mesh has no simpler copies.
  EXPECT_TRUE(MeshLod::LevelsOf(MeshBuilder::Box()).empty());
}

TEST_F(DetailTest, NearThingsAreDrawnFirstAndTheGroundLast) {
  auto box = MeshBuilder::Box();
  auto far = Material::Lit();
  Put({0, 0, -80}, box).SetMaterial(far);
  Put({0, 0, -10}, box);
  FramePlan p = Plan();
  ASSERT_EQ(p.opaque.size(), 2u);
  EXPECT_LT(p.opaque[0].distance, p.opaque[1].distance);
}

}  // namespace
}  // namespace lark
