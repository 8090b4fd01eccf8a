#include "props/LinesideKit.h"

#include <cmath>
#include <map>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include "core/Runtime.h"
#include "foundation/SceneContract.h"
#include "physics/BoxCollider.h"
#include "physics/RigidBody.h"
#include "props/FarmBuildings.h"
#include "props/ModelKit.h"
#include "render/MeshRenderer.h"

namespace larkspur::content {

namespace {

// A lit lens: its colour glows by day and at night alike.
lark::MaterialPtr SignalLensMaterial(glm::vec4 colour) {
  static std::map<std::tuple<float, float, float>, lark::MaterialPtr> cache;
  auto key = std::make_tuple(colour.r, colour.g, colour.b);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  auto m = lark::Material::Lit(colour, "Signal lens");
  m->emission = glm::vec3(colour) * 1.6f;
  return cache[key] = m;
}

lark::GameObject& LinesideMeshObject(const std::string& name, lark::GameObject* parent, lark::MeshPtr mesh,
                                     lark::MaterialPtr material) {
  auto& obj = lark::Runtime::Get().CreateObject(name, parent);
  auto& r = obj.AddComponent<lark::MeshRenderer>();
  r.mesh = std::move(mesh);
  r.SetMaterial(std::move(material));
  return obj;
}

lark::MeshPtr SignalLensMesh() {
  static const lark::MeshPtr mesh = [] {
    ModelKit kit;
    kit.Push(glm::mat4_cast(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0))));
    kit.Cylinder({0, 0, 0}, 0.13f, 0.04f, glm::vec4(1.0f), 16);
    kit.Pop();
    return kit.Build("Lens");
  }();
  return mesh;
}

}  // namespace

// ------------------------------------------------------------------------------ crates

lark::MeshPtr CrateMesh() {
  static const lark::MeshPtr mesh = [] {
    ModelKit kit;
    const float s = kCrateSize, top = -kCrateEyeDrop, c = top - s * 0.5f;
    const glm::vec4 wood = Rgb(176, 132, 78), dark = Rgb(120, 86, 48), steel = Rgb(60, 60, 64);
    kit.Box({0, c, 0}, {s, s, s}, wood);
    // Battens round the edges.
    for (float y : {top - 0.06f, top - s + 0.06f}) {
      kit.Box({0, y, s * 0.5f}, {s + 0.04f, 0.12f, 0.04f}, dark);
      kit.Box({0, y, -s * 0.5f}, {s + 0.04f, 0.12f, 0.04f}, dark);
      kit.Box({s * 0.5f, y, 0}, {0.04f, 0.12f, s + 0.04f}, dark);
      kit.Box({-s * 0.5f, y, 0}, {0.04f, 0.12f, s + 0.04f}, dark);
    }
    for (float x : {-1.0f, 1.0f}) {
      for (float z : {-1.0f, 1.0f}) {
        kit.Box({x * s * 0.5f, c, z * s * 0.5f}, {0.12f, s, 0.12f}, dark);
        // A sling from the corner up to the eye.
        glm::vec3 corner{x * s * 0.45f, top, z * s * 0.45f};
        glm::vec3 d = -corner;
        float len = glm::length(d);
        glm::quat turn = glm::rotation(glm::vec3(0, 1, 0), d / len);
        kit.Cylinder(corner + d * 0.5f, 0.02f, len, steel, 6, turn);
      }
    }
    kit.Cylinder({0, 0.0f, 0}, 0.08f, 0.12f, steel, 8);  // the eye
    return kit.Build("Crate");
  }();
  return mesh;
}

lark::TemplateRef CrateTemplate() {
  static const lark::TemplateRef t = lark::Template::FromBuilder("Crate", [](lark::GameObject& root) {
    root.tag = tags::TrainCargo;
    auto& r = root.AddComponent<lark::MeshRenderer>();
    r.mesh = CrateMesh();
    r.SetMaterial(ScenicMaterial());
    auto& box = root.AddComponent<lark::BoxCollider>();
    box.SetSize(glm::vec3(kCrateSize));
    box.SetCenter({0, -kCrateEyeDrop - kCrateSize * 0.5f, 0});
    auto& body = root.AddComponent<lark::RigidBody>();
    body.SetMass(400.0f);
    body.SetFreezeRotation(true);
  });
  return t;
}

lark::MeshPtr FreightPadMesh(glm::vec2 size) {
  ModelKit kit;
  kit.Box({0, -0.15f, 0}, {size.x, 0.3f, size.y}, Rgb(150, 148, 140));
  // Pallets stacked at the far edge.
  for (int i = 0; i < 3; ++i) {
    for (int k = 0; k <= i % 2; ++k)
      kit.Box({size.x * 0.5f - 1.0f, 0.08f + k * 0.16f, -size.y * 0.3f + i * 1.4f}, {1.2f, 0.14f, 1.0f},
              Rgb(160, 120, 70));
  }
  return kit.Build("Freight pad");
}

// ----------------------------------------------------------------------------- signals

std::vector<lark::GameObject*> AddSignal(lark::GameObject& parent, const std::string& name,
                                         const std::vector<glm::vec4>& lamps, bool flashingPair) {
  auto& root = lark::Runtime::Get().CreateObject(name, &parent);
  ModelKit kit;
  const glm::vec4 grey = Rgb(90, 92, 96), black = Rgb(24, 24, 26), white = Rgb(230, 230, 226);
  const float headHeight = 0.42f * static_cast<float>(lamps.size()) + 0.2f;
  const float headTop = 5.2f, headMid = headTop - headHeight * 0.5f;
  kit.Cylinder({0, 2.6f, 0}, 0.09f, 5.2f, grey, 10);
  kit.Box({0, 0.1f, 0}, {0.6f, 0.2f, 0.6f}, Rgb(130, 128, 122));
  kit.Box({0, headMid, 0.12f}, {flashingPair ? 0.95f : 0.5f, headHeight, 0.22f}, black);
  // A white-edged target board behind the lamps, as on the plains lines.
  kit.Box({0, headMid, 0.0f}, {flashingPair ? 1.15f : 0.7f, headHeight + 0.2f, 0.03f}, white);
  kit.Box({0, headMid, 0.02f}, {flashingPair ? 1.05f : 0.6f, headHeight + 0.1f, 0.03f}, black);
  std::vector<lark::GameObject*> lit;
  for (std::size_t i = 0; i < lamps.size(); ++i) {
    glm::vec3 at = flashingPair ? glm::vec3(i == 0 ? -0.24f : 0.24f, headMid, 0.24f)
                                : glm::vec3(0, headTop - 0.3f - 0.42f * static_cast<float>(i), 0.24f);
    kit.Box(at + glm::vec3(0, 0.12f, 0.06f), {0.32f, 0.03f, 0.16f}, black);  // the hood
    kit.Cylinder(at, 0.135f, 0.02f, Rgb(40, 40, 40), 16, glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    auto& lamp =
        LinesideMeshObject("Lamp " + std::to_string(i + 1), &root, SignalLensMesh(), SignalLensMaterial(lamps[i]));
    lamp.transform.SetLocalPosition(at + glm::vec3(0, 0, 0.02f));
    lit.push_back(&lamp);
  }
  LinesideMeshObject("Mast", &root, kit.Build("Signal"), ScenicMaterial());
  return lit;
}

// ---------------------------------------------------------------------------- barriers

BarrierParts AddBarrier(lark::GameObject& parent, const std::string& name, float armLength) {
  auto& rt = lark::Runtime::Get();
  BarrierParts parts;
  parts.root = &rt.CreateObject(name, &parent);
  const glm::vec4 white = Rgb(236, 236, 232), red = Rgb(200, 30, 30), grey = Rgb(96, 98, 102), black = Rgb(26, 26, 28);
  ModelKit post;
  post.Box({0, 0.1f, 0}, {0.7f, 0.2f, 0.7f}, Rgb(130, 128, 122));
  post.Cylinder({0, 1.9f, 0}, 0.1f, 3.8f, white, 10);
  post.Box({0, 1.0f, 0}, {0.5f, 0.8f, 0.4f}, grey);  // the mechanism
  // The lamp bar with two lamps facing the road both ways, and the crossbuck above.
  post.Box({0, 2.9f, 0}, {1.3f, 0.12f, 0.12f}, black);
  for (float side : {-1.0f, 1.0f}) {
    post.Box({side * 0.55f, 2.9f, 0}, {0.36f, 0.36f, 0.22f}, black);
    post.Box({side * 0.55f, 3.05f, 0.14f}, {0.38f, 0.04f, 0.14f}, black);
  }
  const float tilt = glm::radians(38.0f);
  for (float s : {-1.0f, 1.0f}) {
    post.Box({0, 3.55f, 0.08f}, {1.5f, 0.2f, 0.03f}, white, glm::angleAxis(s * tilt, glm::vec3(0, 0, 1)));
    post.Box({0, 3.55f, 0.095f}, {1.4f, 0.04f, 0.01f}, black, glm::angleAxis(s * tilt, glm::vec3(0, 0, 1)));
  }
  LinesideMeshObject("Post", parts.root, post.Build("Barrier post"), ScenicMaterial());
  auto lamp = [&](float side) {
    auto& l = LinesideMeshObject(side < 0 ? "Lamp 1" : "Lamp 2", parts.root, SignalLensMesh(),
                                 SignalLensMaterial(Rgb(255, 40, 30)));
    l.transform.SetLocalPosition({side * 0.55f, 2.9f, 0.12f});
    // The same lamp seen from the other side of the road.
    auto& back = LinesideMeshObject("Back", &l, SignalLensMesh(), SignalLensMaterial(Rgb(255, 40, 30)));
    back.transform.SetLocalPosition({0, 0, -0.24f});
    return &l;
  };
  parts.lamp1 = lamp(-1.0f);
  parts.lamp2 = lamp(1.0f);

  auto& pivot = rt.CreateObject("Arm", parts.root);
  pivot.transform.SetLocalPosition({0, 1.1f, 0.3f});
  ModelKit arm;
  arm.Box({-0.7f, 0, 0}, {1.2f, 0.3f, 0.3f}, grey);  // counterweight behind the pivot
  const int stripes = std::max(2, static_cast<int>(armLength / 0.8f));
  for (int i = 0; i < stripes; ++i) {
    float x0 = armLength * i / stripes, x1 = armLength * (i + 1) / stripes;
    arm.Box({(x0 + x1) * 0.5f, 0, 0}, {x1 - x0, 0.14f - 0.04f * i / stripes, 0.08f}, i % 2 ? red : white);
  }
  auto& armMesh = LinesideMeshObject("Boom", &pivot, arm.Build("Barrier arm"), ScenicMaterial());
  (void)armMesh;
  parts.arm = &pivot;
  return parts;
}

// ------------------------------------------------------------------------ road vehicles

lark::MeshPtr RoadVehicleMesh(RoadVehicle kind, glm::vec4 paint) {
  ModelKit kit;
  const glm::vec4 glass = Rgb(60, 80, 96), tyre = Rgb(22, 22, 22), chrome = Rgb(180, 182, 186);
  auto wheels = [&](float track, float front, float rear, float radius) {
    for (float z : {front, rear}) {
      for (float side : {-1.0f, 1.0f}) kit.CylinderX({side * track * 0.5f, radius, z}, radius, 0.26f, tyre, 14);
    }
  };
  switch (kind) {
    case RoadVehicle::Car:
      kit.Box({0, 0.62f, 0}, {1.8f, 0.6f, 4.4f}, paint);
      kit.Box({0, 1.18f, 0.25f}, {1.6f, 0.52f, 2.3f}, paint);
      kit.Box({0, 1.2f, -0.93f}, {1.5f, 0.4f, 0.06f}, glass);
      kit.Box({0, 1.2f, 1.42f}, {1.5f, 0.4f, 0.06f}, glass);
      for (float side : {-1.0f, 1.0f}) kit.Box({side * 0.81f, 1.2f, 0.25f}, {0.02f, 0.4f, 2.0f}, glass);
      kit.Box({0, 0.55f, -2.21f}, {1.7f, 0.18f, 0.04f}, chrome);
      wheels(1.6f, -1.35f, 1.35f, 0.33f);
      break;
    case RoadVehicle::Pickup:
      kit.Box({0, 0.8f, 0}, {1.95f, 0.7f, 5.3f}, paint);
      kit.Box({0, 1.45f, -0.6f}, {1.85f, 0.7f, 1.9f}, paint);
      kit.Box({0, 1.5f, -1.56f}, {1.7f, 0.5f, 0.04f}, glass);
      kit.Box({0, 1.25f, 1.55f}, {1.95f, 0.2f, 2.2f}, Rgb(40, 40, 42));  // the bed
      wheels(1.7f, -1.7f, 1.6f, 0.4f);
      break;
    case RoadVehicle::Truck:
      kit.Box({0, 1.5f, -3.0f}, {2.4f, 2.0f, 2.2f}, paint);  // the cab
      kit.Box({0, 2.0f, -4.12f}, {2.2f, 0.8f, 0.04f}, glass);
      kit.Box({0, 0.7f, 0.5f}, {1.0f, 0.3f, 8.0f}, Rgb(40, 40, 42));     // the frame
      kit.Box({0, 2.1f, 1.6f}, {2.5f, 2.8f, 6.6f}, Rgb(228, 228, 222));  // the box
      kit.Box({0, 0.9f, -4.15f}, {2.3f, 0.35f, 0.1f}, chrome);
      wheels(2.0f, -3.0f, 2.6f, 0.5f);
      wheels(2.0f, 3.8f, 3.8f, 0.5f);
      break;
  }
  return kit.Build("Road vehicle");
}

// ------------------------------------------------------------------------ overhead line

lark::MeshPtr CatenaryMastMesh(float reach, float wireHeight) {
  static std::map<std::pair<float, float>, lark::MeshPtr> cache;
  auto& slot = cache[{reach, wireHeight}];
  if (slot) return slot;
  ModelKit kit;
  const glm::vec4 steel = Rgb(120, 124, 118), insulator = Rgb(150, 90, 60);
  const float top = wireHeight + 1.6f;
  kit.Box({0, 0.3f, 0}, {0.8f, 0.6f, 0.8f}, Rgb(140, 138, 132));              // the footing
  kit.Box({0, top * 0.5f, 0}, {0.3f, top, 0.22f}, steel);                     // an H-section pole
  kit.Box({reach * 0.5f, top - 0.1f, 0}, {reach + 0.3f, 0.1f, 0.1f}, steel);  // the upper tube
  // The lower tube rising towards the upper one, and the steady arm at the wire.
  glm::vec3 a{0.1f, wireHeight + 0.3f, 0}, b{reach, wireHeight + 0.15f, 0};
  kit.Box((a + b) * 0.5f, {glm::length(b - a), 0.07f, 0.07f}, steel);
  kit.Box({reach, wireHeight + 0.8f, 0}, {0.05f, 1.7f, 0.05f}, steel);
  kit.Cylinder({0.45f, wireHeight + 0.3f, 0}, 0.08f, 0.3f, insulator, 8,
               glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
  kit.Cylinder({0.45f, top - 0.1f, 0}, 0.08f, 0.3f, insulator, 8,
               glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
  return slot = kit.Build("Catenary mast");
}

lark::MeshPtr CatenaryMesh(const std::vector<std::pair<glm::vec3, glm::vec3>>& spans) {
  ModelKit kit;
  const glm::vec4 copper = Rgb(96, 74, 50), steel = Rgb(70, 70, 72);
  auto wire = [&](glm::vec3 p, glm::vec3 q, float thick, glm::vec4 c) {
    glm::vec3 d = q - p;
    float len = glm::length(d);
    if (len < 1e-3f) return;
    kit.Box((p + q) * 0.5f, {thick, thick, len}, c, glm::rotation(glm::vec3(0, 0, 1), d / len));
  };
  for (const auto& [a, b] : spans) {
    wire(a, b, 0.03f, copper);  // the contact wire
    // The messenger sags between the masts: 1.4 m above at the masts, 0.5 m at mid-span.
    const int n = 8;
    glm::vec3 prev = a + glm::vec3(0, 1.4f, 0);
    for (int i = 1; i <= n; ++i) {
      float t = static_cast<float>(i) / n;
      float sag = 1.4f - 0.9f * 4.0f * t * (1.0f - t);
      glm::vec3 p = glm::mix(a, b, t) + glm::vec3(0, sag, 0);
      wire(prev, p, 0.025f, steel);
      if (i < n) wire(glm::mix(a, b, t) + glm::vec3(0, 0.02f, 0), p, 0.012f, steel);  // a dropper
      prev = p;
    }
  }
  return kit.Build("Catenary");
}

}  // namespace larkspur::content
