// The outline's shell in the frame plan: present exactly while the outline is in effect,
// larger than the object by the width on every side, drawn see-through after the opaque work.
#include "render/Outline.h"

#include <gtest/gtest.h>

#include "core/Runtime.h"
#include "render/Atmosphere.h"
#include "render/Camera.h"
#include "render/FramePlan.h"
#include "render/MeshBuilder.h"
#include "render/MeshRenderer.h"
#include "render/Quality.h"

namespace lark {
namespace {

class OutlineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Runtime::Reset();
    Atmosphere::Reset();
    Quality::SetLevel(3);
    camera = &Runtime::Get().CreateObject("Camera").AddComponent<Camera>();
    item = &Runtime::Get().CreateObject("Item");
    item->transform.SetPosition({0, 0, -10});
    item->transform.SetLocalScale({2, 1, 1});
    auto& part = Runtime::Get().CreateObject("Part", item);
    auto& r = part.AddComponent<MeshRenderer>();
    r.mesh = MeshBuilder::Box();
    r.SetMaterial(Material::Lit());
    outline = &item->AddComponent<Outline>();
    outline->OutlineWidth = 0.5f;
  }
  void TearDown() override { Runtime::Reset(); }
  FramePlan Plan() {
    Runtime::Get().Step(0.0);
    return BuildFramePlan(*camera, {0, 0, 800, 600}, PlanOptions{});
  }
  Camera* camera = nullptr;
  GameObject* item = nullptr;
  Outline* outline = nullptr;
};

TEST_F(OutlineTest, TheShellFollowsTheSwitch) {
  struct Case {
    bool component, object;
    std::size_t shells;
  };
  for (Case c : {Case{true, true, 1}, Case{false, true, 0}, Case{true, false, 0}, Case{true, true, 1}}) {
    outline->SetEnabled(c.component);
    item->SetActiveFlag(c.object);
    const FramePlan plan = Plan();
    EXPECT_EQ(plan.transparent.size(), c.shells) << c.component << c.object;
    EXPECT_EQ(plan.opaque.size(), c.object ? 1u : 0u);
  }
}

TEST_F(OutlineTest, TheShellReachesTheWidthBeyondTheObject) {
  const FramePlan plan = Plan();
  ASSERT_EQ(plan.transparent.size(), 1u);
  const DrawBatch& shell = plan.transparent.front();
  EXPECT_TRUE(shell.material->transparent());
  EXPECT_EQ(shell.material->color, outline->OutlineColor);
  const glm::mat4& m = plan.instances[shell.firstInstance].model;
  // The unit box is 2 wide and 1 high in the world: the shell is 3 and 2.
  EXPECT_NEAR(glm::length(glm::vec3(m[0])), 3.0f, 1e-4f);
  EXPECT_NEAR(glm::length(glm::vec3(m[1])), 2.0f, 1e-4f);
  EXPECT_NEAR(m[3].z, -10.0f, 1e-4f);
}

}  // namespace
}  // namespace lark
