#include "props/HolidayDecorations.h"

#include <cmath>

#include "props/FarmBuildings.h"
#include "props/ModelKit.h"
#include "props/SceneKit.h"
#include "render/Light.h"
#include "render/MeshRenderer.h"
#include "sky/HolidayController.h"

namespace larkspur::content {

namespace {

constexpr glm::vec4 kFir{0.07f, 0.32f, 0.14f, 1.0f};
constexpr glm::vec4 kTrunk{0.36f, 0.23f, 0.12f, 1.0f};
constexpr glm::vec4 kTub{0.55f, 0.10f, 0.10f, 1.0f};
constexpr glm::vec4 kStarGold{0.95f, 0.78f, 0.25f, 1.0f};
constexpr glm::vec4 kPumpkin{0.93f, 0.45f, 0.08f, 1.0f};
constexpr glm::vec4 kStalk{0.30f, 0.38f, 0.12f, 1.0f};
constexpr glm::vec4 kCarving{0.12f, 0.05f, 0.0f, 1.0f};
constexpr glm::vec4 kWicker{0.62f, 0.45f, 0.24f, 1.0f};
constexpr glm::vec4 kSteelPost{0.35f, 0.37f, 0.40f, 1.0f};
constexpr glm::vec4 kBulbColours[] = {
    {1.0f, 0.18f, 0.15f, 1.0f}, {0.2f, 0.9f, 0.3f, 1.0f}, {1.0f, 0.8f, 0.2f, 1.0f}, {0.25f, 0.5f, 1.0f, 1.0f}};
constexpr glm::vec4 kEggColours[] = {{0.95f, 0.55f, 0.75f, 1.0f},
                                     {0.55f, 0.8f, 0.98f, 1.0f},
                                     {0.98f, 0.92f, 0.45f, 1.0f},
                                     {0.6f, 0.9f, 0.55f, 1.0f},
                                     {0.8f, 0.6f, 0.95f, 1.0f}};

lark::MeshRenderer& Show(lark::GameObject& obj, const ModelKit& kit, const std::string& name,
                         const lark::MaterialPtr& material) {
  auto& r = obj.AddComponent<lark::MeshRenderer>();
  r.mesh = kit.Build(name);
  r.SetMaterial(material);
  return r;
}

// Bulbs glow in their own colours whatever the light: unlit.
const lark::MaterialPtr& GlowMaterial() {
  static const lark::MaterialPtr m = lark::Material::Unlit(glm::vec4(1.0f), "Holiday bulbs");
  return m;
}

// A fir of four stacked cones in a red tub, baubles round it and a star on top.
lark::GameObject& ChristmasTree(lark::GameObject& parent, const glm::vec3& at) {
  auto& tree = Make("Christmas Tree", &parent);
  tree.transform.SetLocalPosition(at);
  ModelKit kit, bulbs;
  kit.Cylinder({0, 0.3f, 0}, 0.55f, 0.6f, kTub, 14);
  kit.Cylinder({0, 0.8f, 0}, 0.14f, 0.6f, kTrunk, 8);
  const float tiers[][3] = {{1.05f, 1.6f, 1.9f}, {1.75f, 1.35f, 1.6f}, {2.4f, 1.05f, 1.4f}, {3.0f, 0.7f, 1.2f}};
  for (const auto& t : tiers) kit.Cone({0, t[0] + t[2] * 0.5f, 0}, t[1], t[2], kFir, 16);
  bulbs.Box({0, 4.35f, 0}, {0.34f, 0.34f, 0.08f}, kStarGold, glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1)));
  int n = 0;
  for (const auto& t : tiers) {
    for (int k = 0; k < 7; ++k, ++n) {
      const float a = k * 0.9f + t[0], r = t[1] * 0.82f;
      bulbs.Ellipsoid({std::cos(a) * r, t[0] + 0.35f, std::sin(a) * r}, glm::vec3(0.2f), kBulbColours[n % 4], 8);
    }
  }
  Show(tree, kit, "Christmas tree", ScenicMaterial());
  Show(Make("Baubles", &tree), bulbs, "Christmas baubles", GlowMaterial()).castShadows = false;
  auto& glow = Make("Tree Glow", &tree);
  glow.transform.SetLocalPosition({0, 2.6f, 0});
  auto& light = glow.AddComponent<lark::Light>();
  light.type = lark::LightType::Point;
  light.color = {1.0f, 0.75f, 0.45f, 1.0f};
  light.intensity = 1.6f;
  light.range = 9.0f;
  return tree;
}

// A string of coloured bulbs between two posts along the back of the platform.
lark::GameObject& LightString(lark::GameObject& parent, const std::string& name, float x, float top, float z0,
                              float z1) {
  auto& string = Make(name, &parent);
  ModelKit posts, bulbs;
  posts.Cylinder({x, top + 1.5f, z0}, 0.05f, 3.0f, kSteelPost, 8);
  posts.Cylinder({x, top + 1.5f, z1}, 0.05f, 3.0f, kSteelPost, 8);
  const int count = static_cast<int>(std::abs(z1 - z0) / 0.8f);
  for (int i = 0; i <= count; ++i) {
    const float t = static_cast<float>(i) / count;
    const float sag = 0.45f * (1.0f - (2.0f * t - 1.0f) * (2.0f * t - 1.0f));
    posts.Box({x, top + 2.95f - sag, z0 + (z1 - z0) * t}, {0.02f, 0.02f, 0.82f}, kCarving);
    bulbs.Ellipsoid({x, top + 2.85f - sag, z0 + (z1 - z0) * t}, {0.12f, 0.18f, 0.12f}, kBulbColours[i % 4], 6);
  }
  Show(string, posts, name + " posts", ScenicMaterial());
  Show(Make("Bulbs", &string), bulbs, name + " bulbs", GlowMaterial()).castShadows = false;
  return string;
}

// A pumpkin with a carved face towards the track (-x).
void Pumpkin(ModelKit& kit, const glm::vec3& at, float size) {
  for (int k = 0; k < 6; ++k) {
    const float a = k * 3.14159f / 3.0f;
    kit.Ellipsoid(at + glm::vec3(std::cos(a), 0, std::sin(a)) * size * 0.18f,
                  glm::vec3(size * 0.7f, size * 0.62f, size * 0.7f), kPumpkin, 10);
  }
  kit.Cylinder(at + glm::vec3(0, size * 0.36f, 0), size * 0.06f, size * 0.2f, kStalk, 6);
  const float face = at.x - size * 0.5f;
  kit.Box({face, at.y + size * 0.08f, at.z - size * 0.16f}, {0.02f, size * 0.12f, size * 0.12f}, kCarving);
  kit.Box({face, at.y + size * 0.08f, at.z + size * 0.16f}, {0.02f, size * 0.12f, size * 0.12f}, kCarving);
  kit.Box({face, at.y - size * 0.12f, at.z}, {0.02f, size * 0.08f, size * 0.36f}, kCarving);
}

}  // namespace

void AddHolidayDecorations(lark::GameObject& platformRoot, const PlatformStyle& style) {
  const float top = style.height;
  auto& holidays = Make("Holiday Decorations", &platformRoot);
  auto& controller = holidays.AddComponent<HolidayController>();
  controller.ChristmasTree = ChristmasTree(holidays, {style.width * 0.55f, top, 12.0f});

  auto& pumpkins = Make("Pumpkins", &holidays);
  ModelKit p;
  for (float z : {-3.0f, 3.0f, 29.0f}) Pumpkin(p, {style.width - 0.9f, top + 0.25f, z}, 0.55f);
  Pumpkin(p, {style.width - 0.9f, top + 0.2f, 30.0f}, 0.4f);
  Show(pumpkins, p, "Pumpkins", ScenicMaterial());
  controller.Pumpkin = pumpkins;

  auto& eggs = Make("Easter Eggs", &holidays);
  ModelKit e;
  const glm::vec3 basket{style.width - 1.4f, top, -8.0f};
  e.Cylinder(basket + glm::vec3(0, 0.18f, 0), 0.45f, 0.36f, kWicker, 14);
  for (int k = 0; k < 7; ++k) {
    const float a = k * 0.9f;
    e.Ellipsoid(basket + glm::vec3(std::cos(a) * 0.22f, 0.42f, std::sin(a) * 0.22f), {0.16f, 0.22f, 0.16f},
                kEggColours[k % 5], 8);
  }
  Show(eggs, e, "Easter eggs", ScenicMaterial());
  controller.EasterEggs = eggs;

  auto& lights = holidays.AddComponent<ChristmasLights>();
  const float half = style.length * 0.5f;
  lights.Lights = {LightString(holidays, "Lights A", style.width - 0.2f, top, -half + 8.0f, -12.0f),
                   LightString(holidays, "Lights B", style.width - 0.2f, top, 16.0f, half - 8.0f)};
}

}  // namespace larkspur::content
