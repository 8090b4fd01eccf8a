#include "props/Station.h"

#include <glm/gtc/matrix_transform.hpp>

#include "core/Runtime.h"
#include "foundation/SceneContract.h"
#include "props/FarmBuildings.h"
#include "props/ModelKit.h"
#include "props/SceneryParts.h"
#include "render/Light.h"
#include "render/MeshRenderer.h"

namespace larkspur::content {

namespace {

const glm::vec4 kStationConcrete = Rgb(170, 168, 160);
const glm::vec4 kCoping = Rgb(198, 196, 188);
const glm::vec4 kSafetyYellow = Rgb(236, 196, 40);
const glm::vec4 kStationSteel = Rgb(60, 72, 84);
const glm::vec4 kGlass = Rgb(120, 150, 165);
const glm::vec4 kRoof = Rgb(150, 40, 34);
const glm::vec4 kBench = Rgb(110, 80, 52);
const glm::vec4 kSignBlue = Rgb(30, 60, 120);
const glm::vec4 kWhite = Rgb(240, 240, 236);
const glm::vec4 kDepotWall = Rgb(196, 160, 96);
const glm::vec4 kDepotTrim = Rgb(110, 60, 40);
const glm::vec4 kStationShingle = Rgb(80, 70, 62);
const glm::vec4 kStationWindow = Rgb(40, 52, 64);
const glm::vec4 kLamp = Rgb(250, 240, 210);

void Shelter(ModelKit& kit, float x0, float top, float z) {
  const float depth = 2.4f, len = 8.0f, h = 2.7f;
  for (float dz : {-len * 0.5f, len * 0.5f}) {
    kit.Box({x0, top + h * 0.5f, z + dz}, {0.12f, h, 0.12f}, kStationSteel);
    kit.Box({x0 + depth, top + h * 0.5f, z + dz}, {0.12f, h, 0.12f}, kStationSteel);
    kit.Box({x0 + depth * 0.5f, top + h * 0.55f, z + dz}, {depth, h * 0.9f, 0.04f}, kGlass);
  }
  kit.Box({x0 + depth, top + h * 0.55f, z}, {0.05f, h * 0.9f, len}, kGlass);
  kit.Box({x0 + depth, top + 0.1f, z}, {0.1f, 0.2f, len}, kStationSteel);
  kit.Box({x0 + depth * 0.5f, top + h + 0.12f, z}, {depth + 0.8f, 0.14f, len + 0.6f}, kRoof,
          glm::angleAxis(glm::radians(5.0f), glm::vec3(0, 0, 1)));
  // Bench along the back wall.
  kit.Box({x0 + depth - 0.45f, top + 0.45f, z}, {0.45f, 0.06f, len - 1.5f}, kBench);
  kit.Box({x0 + depth - 0.25f, top + 0.75f, z}, {0.06f, 0.4f, len - 1.5f}, kBench);
  for (float dz : {-2.5f, 0.0f, 2.5f})
    kit.Box({x0 + depth - 0.45f, top + 0.22f, z + dz}, {0.4f, 0.44f, 0.06f}, kStationSteel);
}

void NameBoard(ModelKit& kit, float x, float top, float z) {
  for (float dz : {-1.3f, 1.3f}) kit.Box({x, top + 1.2f, z + dz}, {0.1f, 2.4f, 0.1f}, kStationSteel);
  kit.Box({x, top + 2.1f, z}, {0.08f, 0.7f, 3.2f}, kWhite);
  kit.Box({x, top + 2.1f, z}, {0.1f, 0.55f, 3.0f}, kSignBlue);
}

void Depot(ModelKit& kit, float x0, float base, float top) {
  // A plains depot: long and low, deep eaves on brackets, a bay window facing the track.
  const float depth = 6.0f, len = 14.0f, wall = 3.4f;
  const float floor = top;
  kit.Box({x0 + depth * 0.5f, (base + floor) * 0.5f, 0}, {depth, floor - base, len}, kStationConcrete);
  kit.Box({x0 + depth * 0.5f, floor + wall * 0.5f, 0}, {depth, wall, len}, kDepotWall);
  kit.Box({x0 + depth * 0.5f, floor + 0.5f, 0}, {depth + 0.04f, 1.0f, len + 0.04f}, kDepotTrim);
  GableRoof(kit, floor + wall, depth, len, 2.0f, 1.3f, kStationShingle, kDepotWall, false, {x0 + depth * 0.5f, 0, 0});
  kit.Box({x0 - 0.5f, floor + wall * 0.6f, 0}, {1.0f, wall * 0.8f, 3.0f}, kDepotWall);  // bay window
  kit.Box({x0 - 1.02f, floor + wall * 0.62f, 0}, {0.04f, 1.2f, 2.2f}, kStationWindow);
  for (float z : {-5.0f, -2.7f, 2.7f, 5.0f}) {
    kit.Box({x0 - 0.02f, floor + 1.9f, z}, {0.06f, 1.4f, 1.0f}, kDepotTrim);
    kit.Box({x0 - 0.05f, floor + 1.9f, z}, {0.04f, 1.2f, 0.8f}, kStationWindow);
  }
  kit.Box({x0 - 0.03f, floor + 1.2f, -6.2f}, {0.06f, 2.3f, 1.0f}, kDepotTrim);                     // door
  kit.Box({x0 + depth * 0.5f + 1.2f, floor + wall + 2.2f, 3.0f}, {0.6f, 1.6f, 0.6f}, kDepotTrim);  // chimney
}

}  // namespace

PlatformParts AddPlatform(lark::GameObject& parent, const std::string& name, const PlatformStyle& style) {
  auto& rt = lark::Runtime::Get();
  PlatformParts parts;
  auto& root = rt.CreateObject(name, &parent);
  parts.root = &root;
  const float top = style.height, half = style.length * 0.5f;

  ModelKit kit;
  kit.Box({style.width * 0.5f, (top - style.footing) * 0.5f, 0}, {style.width, top + style.footing, style.length},
          kStationConcrete);
  kit.Box({0.2f, top + 0.01f, 0}, {0.4f, 0.04f, style.length}, kCoping);
  kit.Box({0.7f, top + 0.012f, 0}, {0.5f, 0.04f, style.length}, kSafetyYellow);
  // Ramps down to the ground (about 0.9 m below the rail tops) at both ends.
  const float rampLength = 10.0f, groundY = -0.95f;
  kit.SweptX({{half, top}, {half, -style.footing}, {half + rampLength, -style.footing}, {half + rampLength, groundY}},
             0.0f, style.width, kStationConcrete);
  kit.SweptX(
      {{-half, top}, {-half - rampLength, groundY}, {-half - rampLength, -style.footing}, {-half, -style.footing}},
      0.0f, style.width, kStationConcrete);
  Shelter(kit, style.width - 2.8f, top, 0.0f);
  NameBoard(kit, style.width - 0.5f, top, 22.0f);
  NameBoard(kit, style.width - 0.5f, top, -40.0f);
  for (float z : {-25.0f, 30.0f}) {
    kit.Box({style.width - 0.8f, top + 0.45f, z}, {0.45f, 0.06f, 2.0f}, kBench);
    kit.Box({style.width - 0.6f, top + 0.75f, z}, {0.06f, 0.4f, 2.0f}, kBench);
  }
  if (style.depot) Depot(kit, style.width + 1.0f, -style.footing, top);

  // Lamp posts along the back of the platform.
  std::vector<glm::vec3> heads;
  for (int i = 0; i < style.lamps; ++i) {
    float z = -half + style.length * (i + 0.5f) / style.lamps;
    float x = style.width - 0.35f;
    kit.Cylinder({x, top + 2.5f, z}, 0.07f, 5.0f, kStationSteel, 8);
    kit.Box({x - 0.6f, top + 5.0f, z}, {1.3f, 0.08f, 0.08f}, kStationSteel);
    kit.Box({x - 1.2f, top + 4.9f, z}, {0.45f, 0.16f, 0.3f}, kStationSteel);
    heads.push_back({x - 1.2f, top + 4.75f, z});
  }
  auto& surface = rt.CreateObject("Platform", &root);
  surface.tag = tags::Platform;
  auto& r = surface.AddComponent<lark::MeshRenderer>();
  r.mesh = kit.Build(name);
  r.SetMaterial(ScenicMaterial());
  parts.surface = &surface;

  // Lamp glass, lit a little so that the heads read as lamps.
  ModelKit glass;
  for (const glm::vec3& h : heads) glass.Box(h, {0.36f, 0.06f, 0.24f}, kLamp);
  auto& lensObj = rt.CreateObject("Lamp Glass", &root);
  auto& lens = lensObj.AddComponent<lark::MeshRenderer>();
  lens.mesh = glass.Build(name + " lamps");
  static const lark::MaterialPtr lampGlass = [] {
    auto m = lark::Material::Lit(glm::vec4(1.0f), "Lamp glass");
    m->emission = glm::vec3(0.35f, 0.33f, 0.28f);
    return m;
  }();
  lens.SetMaterial(lampGlass);
  lens.castShadows = false;

  for (std::size_t i = 0; i < heads.size(); ++i) {
    auto& lamp = rt.CreateObject("Lamp " + std::to_string(i + 1), &root);
    lamp.transform.SetLocalPosition(heads[i] - glm::vec3(0, 0.1f, 0));
    lamp.transform.SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});  // forward (-Z) turned to point down
    auto& light = lamp.AddComponent<lark::Light>();
    light.type = lark::LightType::Spot;
    light.color = glm::vec4(1.0f, 0.86f, 0.62f, 1.0f);
    light.intensity = 2.2f;
    light.range = 16.0f;
    light.spotAngle = 100.0f;
    lamp.SetActiveFlag(false);
    parts.nightLights.push_back(&lamp);
  }
  return parts;
}

}  // namespace larkspur::content
