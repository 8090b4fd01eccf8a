#include "roster/CabInteriors.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "core/Runtime.h"
#include "foundation/RosterRecord.h"
#include "physics/BoxCollider.h"
#include "props/ModelKit.h"
#include "render/Bounds.h"
#include "render/Light.h"
#include "render/MeshRenderer.h"
#include "roster/EngineKit.h"
#include "train/EngineInteriorController.h"
#include "train/FlameFlicker.h"
#include "train/OpenSteamEngineFurnace.h"

namespace larkspur::content {

namespace {

using glm::vec3;
using glm::vec4;

// Shades of a cab: the walls take one of these by engine, the desks and fittings are shared.
constexpr vec4 kCabWalls[] = {
    {0.80f, 0.77f, 0.66f, 1}, {0.56f, 0.66f, 0.56f, 1}, {0.60f, 0.68f, 0.74f, 1},
    {0.66f, 0.66f, 0.64f, 1}, {0.72f, 0.64f, 0.52f, 1}, {0.47f, 0.55f, 0.62f, 1},
};
constexpr vec4 kDesk{0.20f, 0.22f, 0.25f, 1};
constexpr vec4 kDeskTop{0.30f, 0.32f, 0.35f, 1};
constexpr vec4 kDial{0.93f, 0.92f, 0.86f, 1};
constexpr vec4 kRim{0.12f, 0.12f, 0.12f, 1};
constexpr vec4 kNeedle{0.75f, 0.1f, 0.08f, 1};
constexpr vec4 kBrass{0.78f, 0.62f, 0.28f, 1};
constexpr vec4 kCopper{0.72f, 0.42f, 0.24f, 1};
constexpr vec4 kBackhead{0.10f, 0.10f, 0.11f, 1};
constexpr vec4 kWood{0.45f, 0.30f, 0.17f, 1};
constexpr vec4 kHandle{0.85f, 0.12f, 0.10f, 1};
constexpr vec4 kPole{0.80f, 0.80f, 0.78f, 1};
constexpr vec4 kWiper{0.06f, 0.06f, 0.06f, 1};
constexpr vec4 kScreen{0.20f, 0.75f, 0.70f, 1};
constexpr vec4 kLampGreen{0.3f, 0.95f, 0.35f, 1};
constexpr vec4 kLampAmber{1.0f, 0.7f, 0.15f, 1};
constexpr vec4 kEmbers{1.0f, 0.45f, 0.08f, 1};
// A steam cab's front plate, ahead of the eye, and where its firebox doors sit on it.
constexpr float kSteamPlate = -0.9f;
constexpr float kSteamDoorsX = -0.3f;
// The plate is drafted at that distance and then drawn nearer by this factor: the boiler's side
// passes close by the eye, and the plate must stand between.
constexpr float kSteamScale = 0.6f;

vec4 Shade(vec4 c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// A round gauge facing the driver: rim, dial and needle.
void Gauge(ModelKit& k, vec3 at, float radius, float needleTurn) {
  k.CylinderZ(at + vec3(0, 0, -0.012f), radius * 1.15f, 0.02f, kRim, 16);
  k.CylinderZ(at, radius, 0.012f, kDial, 16);
  const glm::quat turn = glm::angleAxis(needleTurn, vec3(0, 0, 1));
  k.Box(at + vec3(0, 0, 0.01f) + turn * vec3(0, radius * 0.4f, 0), {0.006f, radius * 0.8f, 0.004f}, kNeedle, turn);
}

// The window frame round the eye: pillars beside the front window, the header over it, the
// sill under it and the side walls with their windows; `w` is the cab's half width, `cx` the
// cab's middle seen from the eye (the driver sits to one side).
void Shell(ModelKit& k, float cx, float w, float front, vec4 walls, float sill, float header) {
  const float depth = 2.2f;
  const float back = front + depth;
  // Roof and floor.
  k.Box({cx, header + 0.35f, (front + back) * 0.5f}, {2 * w, 0.06f, depth}, Shade(walls, 1.08f));
  k.Box({cx, -1.45f, (front + back) * 0.5f}, {2 * w, 0.06f, depth}, Shade(kDesk, 0.8f));
  // Front wall: under the sill, over the header, the two outer pillars and a middle one.
  k.Box({cx, (sill - 1.45f) * 0.5f, front}, {2 * w, sill + 1.45f, 0.05f}, walls);
  k.Box({cx, (header + header + 0.35f) * 0.5f, front}, {2 * w, 0.35f, 0.05f}, walls);
  for (float side : {-1.0f, 1.0f})
    k.Box({cx + side * (w - 0.07f), (sill + header) * 0.5f, front}, {0.14f, header - sill, 0.06f}, walls);
  k.Box({cx, (sill + header) * 0.5f, front}, {0.09f, header - sill, 0.05f}, walls);
  // Side walls with a window each from the sill to the header, between two posts.
  for (float side : {-1.0f, 1.0f}) {
    const float x = cx + side * w;
    k.Box({x, (sill - 1.45f) * 0.5f, (front + back) * 0.5f}, {0.05f, sill + 1.45f, depth}, Shade(walls, 0.92f));
    k.Box({x, (header + header + 0.35f) * 0.5f, (front + back) * 0.5f}, {0.05f, 0.35f, depth}, Shade(walls, 0.92f));
    k.Box({x, (sill + header) * 0.5f, front + 0.2f}, {0.05f, header - sill, 0.4f}, Shade(walls, 0.92f));
    k.Box({x, (sill + header) * 0.5f, front + 1.5f}, {0.05f, header - sill, 0.5f}, Shade(walls, 0.92f));
  }
}

// A driving desk under the front window: its body, the sloping top and the front fascia.
void Desk(ModelKit& k, float cx, float width, float front, float top, float depth) {
  k.Box({cx, (top - 1.45f) * 0.5f, front + depth * 0.5f}, {width, top + 1.45f, depth}, kDesk);
  k.Box({cx, top + 0.02f, front + depth * 0.5f}, {width, 0.04f, depth}, kDeskTop,
        glm::angleAxis(glm::radians(-14.0f), vec3(1, 0, 0)));
}

lark::GameObject& PartObject(lark::GameObject& parent, const std::string& name, const lark::MeshPtr& mesh,
                             const lark::MaterialPtr& material, vec3 at = vec3(0.0f)) {
  auto& g = lark::Runtime::Get().CreateObject(name, &parent);
  g.transform.SetLocalPosition(at);
  auto& r = g.AddComponent<lark::MeshRenderer>();
  r.mesh = mesh;
  r.materials = {material};
  r.castShadows = false;
  return g;
}

struct CabMeshes {
  lark::MeshPtr shell;                       // walls, desk or backhead, fittings (paint)
  lark::MeshPtr lamps;                       // screens and indicator lamps (glowing)
  lark::MeshPtr wiper;                       // one wiper arm and blade, origin at its pivot
  lark::MeshPtr doorL, doorR, lever, coals;  // steam: the firebox doors, their lever, the fire
};

// Where the cab lies about the driver's eye: its middle `cx` to the side, and its half width.
struct CabFit {
  float cx = 0.0f, w = 1.2f;
  auto Key() const {
    auto q = [](float v) { return static_cast<int>(std::lround(v * 100)); };
    return std::make_tuple(q(cx), q(w));
  }
};

// The cab of `kind` for a driver's eye placed as `fit` says.
CabMeshes BuildCab(CabKind kind, const CabFit& fit, vec4 walls) {
  const float cx = fit.cx, w = fit.w;
  ModelKit k, lamps;
  CabMeshes m;
  switch (kind) {
    case CabKind::Steam: {
      // The driver looks out through the spectacle glass beside the boiler: the cab's front
      // plate round the glass, the backhead's fittings under it.
      const float z = kSteamPlate;
      const vec4 plate = Shade(kWood, 1.3f);
      const float ox = 0.42f, oyTop = 0.34f, oyBottom = -0.16f;  // the glass's edges
      k.Push(glm::scale(glm::mat4(1.0f), vec3(kSteamScale)));
      k.Box({-(ox + 1.8f) * 0.5f, -0.3f, z}, {1.8f - ox, 2.4f, 0.04f}, plate);
      k.Box({(ox + 1.8f) * 0.5f, -0.3f, z}, {1.8f - ox, 2.4f, 0.04f}, plate);
      k.Box({0, (oyTop + 1.0f) * 0.5f, z}, {2 * ox, 1.0f - oyTop, 0.04f}, plate);
      k.Box({0, (oyBottom - 1.5f) * 0.5f, z}, {2 * ox, 1.5f + oyBottom, 0.04f}, kBackhead);
      k.Box({-ox - 0.7f, -1.0f, z + 0.01f}, {1.4f, 1.7f, 0.04f}, kBackhead);
      // A brass ring round the glass.
      for (float side : {-1.0f, 1.0f}) {
        k.Box({side * ox, (oyTop + oyBottom) * 0.5f, z + 0.025f}, {0.03f, oyTop - oyBottom + 0.03f, 0.02f}, kBrass);
      }
      k.Box({0, oyTop, z + 0.025f}, {2 * ox + 0.03f, 0.03f, 0.02f}, kBrass);
      k.Box({0, oyBottom, z + 0.025f}, {2 * ox + 0.03f, 0.03f, 0.02f}, kBrass);
      // Pressure gauges, a water glass, the steam pipes and the regulator handle.
      Gauge(k, {-0.15f, -0.27f, z + 0.05f}, 0.07f, 0.6f);
      Gauge(k, {0.15f, -0.27f, z + 0.05f}, 0.07f, -0.4f);
      k.Box({0.42f, -0.32f, z + 0.05f}, {0.05f, 0.32f, 0.05f}, kBrass);
      k.Box({0.42f, -0.32f, z + 0.08f}, {0.025f, 0.26f, 0.03f}, {0.75f, 0.85f, 0.9f, 1});
      k.CylinderX({-0.1f, -0.4f, z + 0.06f}, 0.025f, 0.9f, kCopper, 10);
      k.Cylinder({-0.62f, -0.3f, z + 0.06f}, 0.035f, 0.5f, kCopper, 10);
      k.Box({0.05f, -0.47f, z + 0.12f}, {0.55f, 0.04f, 0.04f}, kBrass,
            glm::angleAxis(glm::radians(10.0f), vec3(0, 0, 1)));
      k.Ellipsoid({0.32f, -0.43f, z + 0.12f}, {0.07f, 0.07f, 0.07f}, kRim);
      // The firebox opening ringed in brass, low down towards the boiler's middle.
      k.Box({kSteamDoorsX, -0.62f, z + 0.03f}, {0.62f, 0.46f, 0.03f}, kBrass);
      k.Pop();
      // Fire-hole doors (two plates that swing apart) and the glowing fire behind them.
      ModelKit door;
      door.Box({0.13f, 0.17f, 0}, {0.26f, 0.34f, 0.03f}, Shade(kBackhead, 2.2f));
      door.Box({0.13f, 0.17f, 0.018f}, {0.05f, 0.05f, 0.01f}, kBrass);
      m.doorL = door.Build("FireDoorL");
      ModelKit doorR;
      doorR.Box({-0.13f, 0.17f, 0}, {0.26f, 0.34f, 0.03f}, Shade(kBackhead, 2.2f));
      doorR.Box({-0.13f, 0.17f, 0.018f}, {0.05f, 0.05f, 0.01f}, kBrass);
      m.doorR = doorR.Build("FireDoorR");
      ModelKit lever;
      lever.Box({0.0f, 0.12f, 0}, {0.03f, 0.24f, 0.03f}, kBrass);
      lever.Ellipsoid({0.0f, 0.25f, 0}, {0.05f, 0.05f, 0.05f}, kRim);
      m.lever = lever.Build("FireDoorLever");
      ModelKit fire;
      fire.Box({0, 0, 0}, {0.5f, 0.32f, 0.02f}, kEmbers);
      m.coals = fire.Build("Fire");
      break;
    }
    case CabKind::Diesel:
    case CabKind::Electric: {
      const float front = -1.15f;
      const bool electric = kind == CabKind::Electric;
      Shell(k, cx, w, front, walls, -0.32f, 0.5f);
      Desk(k, 0.05f, 1.1f, front + 0.05f, -0.42f, 0.62f);
      // The second man's side: a lower shelf.
      k.Box({cx - w * 0.5f, -0.7f, front + 0.3f}, {w * 0.8f, 0.06f, 0.5f}, kDeskTop);
      if (electric) {
        // Two screens in the desk top and a row of lamps; the master controller on the left.
        k.Box({-0.2f, -0.33f, front + 0.16f}, {0.36f, 0.24f, 0.04f}, kRim,
              glm::angleAxis(glm::radians(-30.0f), vec3(1, 0, 0)));
        k.Box({0.24f, -0.33f, front + 0.16f}, {0.36f, 0.24f, 0.04f}, kRim,
              glm::angleAxis(glm::radians(-30.0f), vec3(1, 0, 0)));
        for (float x : {-0.2f, 0.24f})
          lamps.Box({x, -0.328f, front + 0.186f}, {0.32f, 0.2f, 0.01f}, kScreen,
                    glm::angleAxis(glm::radians(-30.0f), vec3(1, 0, 0)));
        k.Cylinder({-0.3f, -0.36f, front + 0.45f}, 0.05f, 0.08f, kRim, 12);
        k.Box({-0.3f, -0.27f, front + 0.45f}, {0.03f, 0.16f, 0.03f}, kRim,
              glm::angleAxis(glm::radians(25.0f), vec3(1, 0, 0)));
        k.Ellipsoid({-0.3f, -0.19f, front + 0.42f}, {0.06f, 0.05f, 0.06f}, kHandle);
      } else {
        // Round gauges in the fascia, the throttle stand with its notched handle, brake valves.
        Gauge(k, {-0.26f, -0.43f, front + 0.2f}, 0.045f, 0.8f);
        Gauge(k, {-0.12f, -0.43f, front + 0.2f}, 0.045f, -0.3f);
        Gauge(k, {0.02f, -0.43f, front + 0.2f}, 0.045f, 0.2f);
        Gauge(k, {0.16f, -0.43f, front + 0.2f}, 0.045f, -0.9f);
        k.Box({-0.38f, -0.5f, front + 0.5f}, {0.16f, 0.3f, 0.2f}, Shade(kDesk, 1.3f));
        k.Box({-0.38f, -0.3f, front + 0.48f}, {0.22f, 0.025f, 0.025f}, kRim);
        k.Ellipsoid({-0.28f, -0.3f, front + 0.48f}, {0.05f, 0.05f, 0.05f}, kHandle);
        k.Cylinder({0.35f, -0.38f, front + 0.5f}, 0.05f, 0.1f, kBrass, 12);
        k.Box({0.35f, -0.32f, front + 0.5f}, {0.2f, 0.02f, 0.03f}, kRim,
              glm::angleAxis(glm::radians(30.0f), vec3(0, 1, 0)));
      }
      for (int i = 0; i < 4; ++i)
        lamps.Box({-0.3f + i * 0.09f, -0.41f, front + 0.42f}, {0.03f, 0.015f, 0.03f}, i % 2 ? kLampAmber : kLampGreen);
      break;
    }
    case CabKind::Subway: {
      const float front = -1.0f;
      Shell(k, cx, w, front, walls, -0.45f, 0.62f);
      Desk(k, cx * 0.4f, 0.9f, front + 0.05f, -0.5f, 0.45f);
      Gauge(k, {cx * 0.4f - 0.2f, -0.42f, front + 0.12f}, 0.05f, 0.4f);
      k.Box({cx * 0.4f + 0.15f, -0.43f, front + 0.12f}, {0.2f, 0.12f, 0.03f}, kRim);
      lamps.Box({cx * 0.4f + 0.15f, -0.43f, front + 0.14f}, {0.17f, 0.09f, 0.01f}, kScreen);
      k.Box({cx * 0.4f + 0.3f, -0.42f, front + 0.32f}, {0.04f, 0.14f, 0.04f}, kRim,
            glm::angleAxis(glm::radians(-20.0f), vec3(1, 0, 0)));
      k.Ellipsoid({cx * 0.4f + 0.3f, -0.34f, front + 0.3f}, {0.06f, 0.05f, 0.06f}, kHandle);
      // Grab poles behind the driver's shoulder and at the cab door.
      k.Cylinder({cx + w - 0.2f, -0.4f, front + 1.3f}, 0.02f, 2.1f, kPole, 10);
      k.Cylinder({cx - w + 0.25f, -0.4f, front + 0.9f}, 0.02f, 2.1f, kPole, 10);
      break;
    }
    case CabKind::HighSpeed: {
      const float front = -1.3f;
      Shell(k, cx, w, front, Shade(walls, 0.9f), -0.4f, 0.35f);
      // A long low console that wraps round the driver, screens set into it.
      Desk(k, 0.0f, 1.5f, front + 0.05f, -0.5f, 0.8f);
      for (float x : {-0.45f, -0.05f, 0.35f}) {
        k.Box({x, -0.4f, front + 0.3f}, {0.34f, 0.22f, 0.04f}, kRim,
              glm::angleAxis(glm::radians(-35.0f), vec3(1, 0, 0)));
        lamps.Box({x, -0.397f, front + 0.325f}, {0.3f, 0.18f, 0.01f}, kScreen,
                  glm::angleAxis(glm::radians(-35.0f), vec3(1, 0, 0)));
      }
      k.Box({-0.3f, -0.45f, front + 0.68f}, {0.08f, 0.06f, 0.16f}, kRim);
      k.Ellipsoid({-0.3f, -0.4f, front + 0.62f}, {0.07f, 0.05f, 0.07f}, Shade(kDesk, 2.0f));
      break;
    }
    case CabKind::None: break;
  }
  m.shell = k.Build("CabInterior");
  if (!lamps.empty()) m.lamps = lamps.Build("CabLamps");
  if (kind != CabKind::Steam) {
    ModelKit wiper;
    wiper.Box({0, 0.2f, 0}, {0.012f, 0.4f, 0.012f}, kWiper);
    wiper.Box({0, 0.38f, 0.006f}, {0.02f, 0.34f, 0.01f}, kWiper);
    m.wiper = wiper.Build("Wiper");
  }
  return m;
}

// Cabs are made once for each kind, eye offset and wall shade, and shared by every copy.
const CabMeshes& CabFor(CabKind kind, const CabFit& fit, int shade) {
  static std::map<std::tuple<int, int, std::tuple<int, int>>, CabMeshes> made;
  const auto key = std::make_tuple(static_cast<int>(kind), shade, fit.Key());
  auto it = made.find(key);
  if (it == made.end()) it = made.emplace(key, BuildCab(kind, fit, kCabWalls[shade])).first;
  return it->second;
}

void AddFirebox(lark::GameObject& cab, const CabMeshes& m) {
  auto& rt = lark::Runtime::Get();
  auto& doors = rt.CreateObject("FireboxDoors", &cab);
  doors.transform.SetLocalPosition(kSteamScale * vec3(kSteamDoorsX, -0.62f, kSteamPlate + 0.06f));
  doors.transform.SetLocalScale(vec3(kSteamScale));
  auto& fire = PartObject(doors, "Fire", m.coals, roster::LampMaterial(), {0, 0.0f, -0.03f});
  fire.SetActiveFlag(false);
  auto& left = PartObject(doors, "DoorL", m.doorL, roster::PaintMaterial(), {-0.26f, -0.17f, 0.0f});
  auto& right = PartObject(doors, "DoorR", m.doorR, roster::PaintMaterial(), {0.26f, -0.17f, 0.0f});
  auto& lever = PartObject(doors, "Lever", m.lever, roster::PaintMaterial(), {0.34f, -0.15f, 0.04f});
  auto& light = rt.CreateObject("FireGlow", &doors);
  light.transform.SetLocalPosition({0, 0.05f, 0.3f});
  auto& glow = light.AddComponent<lark::Light>();
  glow.type = lark::LightType::Point;
  glow.color = {1.0f, 0.55f, 0.2f, 1.0f};
  glow.range = 2.5f;
  glow.intensity = 0.8f;
  light.AddComponent<FlameFlicker>().light = glow;
  // A press on the doors opens or closes them; the collider covers both plates.
  doors.AddComponent<lark::BoxCollider>().SetSize({0.56f, 0.4f, 0.1f});
  auto& furnace = doors.AddComponent<OpenSteamEngineFurnace>();
  furnace.doorL = left;
  furnace.doorR = right;
  furnace.lever = lever;
  furnace.psCoals = {lark::Ref<lark::GameObject>(fire), lark::Ref<lark::GameObject>(light)};
  furnace.lightFlames = {lark::Ref<lark::Light>(glow)};
  furnace.rotMaxDoor = 75.0f;
  furnace.rotMaxLever = 40.0f;
  furnace.rotateSpeedDoor = 150.0f;
}

lark::GameObject* FindNamed(lark::GameObject& root, const std::string& name) {
  if (root.name == name) return &root;
  for (lark::Transform* child : root.transform.children()) {
    if (lark::GameObject* found = FindNamed(child->gameObject(), name)) return found;
  }
  return nullptr;
}

// The driver's eye: the model's "CabCamera", or for a model drafted without one the place
// the cab view puts the driver (at the front of the body, on the right, a metre below the
// roof), marked now so that the view and the interior agree.
lark::GameObject* FindEye(lark::GameObject& root) {
  if (lark::GameObject* eye = FindNamed(root, "CabCamera")) return eye;
  const glm::mat4 toEngine = root.transform.WorldToLocal();
  lark::Bounds body;
  for (auto* r : root.FindAllInTree<lark::MeshRenderer>(lark::Inactive::Include)) {
    if (const lark::Bounds b = r->bounds(); !b.empty()) body.Encapsulate(b.Transformed(toEngine));
  }
  if (body.empty()) return nullptr;
  auto& eye = lark::Runtime::Get().CreateObject("CabCamera", &root);
  eye.transform.SetLocalPosition({body.max.x * 0.45f, body.max.y - 1.0f, body.min.z + 1.5f});
  return &eye;
}

}  // namespace

CabKind CabKindOf(int engineIndex) {
  const RosterRecord& r = larkspur::roster::Record(engineIndex);
  if (r.traction == Traction::Manual) return CabKind::None;
  if (r.subway) return CabKind::Subway;
  if (r.traction == Traction::Steam) return CabKind::Steam;
  if (r.topKmh >= 200.0f) return CabKind::HighSpeed;
  return r.traction == Traction::Electric ? CabKind::Electric : CabKind::Diesel;
}

void AddCabInterior(lark::GameObject& root, int engineIndex) {
  const CabKind kind = CabKindOf(engineIndex);
  if (kind == CabKind::None) return;
  lark::GameObject* eye = FindEye(root);
  if (!eye) return;
  const glm::vec3 eyeAt = eye->transform.localPosition();
  CabFit fit;
  fit.cx = -eyeAt.x;
  fit.w = std::clamp(std::abs(eyeAt.x) / 0.45f, 1.05f, 1.45f);
  const float cx = fit.cx, w = fit.w;
  const int shade = engineIndex % static_cast<int>(std::size(kCabWalls));
  const CabMeshes& m = CabFor(kind, fit, shade);

  auto& cab = lark::Runtime::Get().CreateObject("CabInterior", eye);
  PartObject(cab, "Shell", m.shell, roster::PaintMaterial());
  if (m.lamps) PartObject(cab, "Lamps", m.lamps, roster::LampMaterial());
  auto& interior = root.AddComponent<EngineInteriorController>();
  interior.TrainCab = cab;
  if (m.wiper) {
    for (float side : {-1.0f, 1.0f}) {
      const float front = kind == CabKind::Subway ? -1.0f : kind == CabKind::HighSpeed ? -1.3f : -1.15f;
      auto& wiper = PartObject(cab, side < 0 ? "WiperL" : "WiperR", m.wiper, roster::PaintMaterial(),
                               {cx + side * w * 0.5f, kind == CabKind::HighSpeed ? -0.38f : -0.3f, front + 0.05f});
      wiper.transform.SetLocalRotation(glm::angleAxis(glm::radians(side * 35.0f), vec3(0, 0, 1)));
      wiper.SetActiveFlag(false);
      interior.Wipers.push_back(wiper);
    }
  }
  if (kind == CabKind::Steam) AddFirebox(cab, m);
  cab.SetActiveFlag(false);
}

}  // namespace larkspur::content
