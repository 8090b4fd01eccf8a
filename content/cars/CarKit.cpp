#include "cars/CarKit.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include <glm/gtc/matrix_transform.hpp>

#include "anim/Animation.h"
#include "anim/ProceduralClips.h"
#include "consist/CarCoupleStatus.h"
#include "consist/CartSpacer.h"
#include "core/Log.h"
#include "core/Runtime.h"
#include "foundation/SceneContract.h"
#include "interface/WagonRainCabinController.h"
#include "render/Camera.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "render/ParticleSystem.h"
#include "spline/SplineFollower.h"
#include "track/ConnectionHandler.h"

namespace larkspur::content::cars {

namespace {

// The materials every car shares: paint takes the vertex colours, glass shines.
const lark::MaterialPtr& PaintMaterial() {
  static const lark::MaterialPtr m = [] {
    auto p = lark::Material::Lit(glm::vec4(1.0f), "Car paint");
    p->specular = 0.22f;
    p->shininess = 26.0f;
    return p;
  }();
  return m;
}
const lark::MaterialPtr& GlassMaterial() {
  static const lark::MaterialPtr m = [] {
    auto g = lark::Material::Lit(glm::vec4(1.0f), "Car glass");
    g->specular = 0.85f;
    g->shininess = 80.0f;
    return g;
  }();
  return m;
}
const lark::MaterialPtr& MetalMaterial() {
  static const lark::MaterialPtr m = [] {
    auto g = lark::Material::Lit(glm::vec4(1.0f), "Car running gear");
    g->specular = 0.35f;
    g->shininess = 40.0f;
    return g;
  }();
  return m;
}

// The panel shown while a door is shut, and the open doorway shown while it is open. Both
// stand on the car's floor at the car's side.
lark::MeshPtr DoorMesh(float width, float height, const glm::vec4& colour, bool open) {
  static std::map<std::string, lark::MeshPtr> cache;
  char key[96];
  std::snprintf(key, sizeof key, "%.2f %.2f %.3f %.3f %.3f %d", width, height, colour.x, colour.y, colour.z,
                open ? 1 : 0);
  auto& m = cache[key];
  if (m) return m;
  ModelKit kit;
  if (open) {
    // A lit doorway with the step below it.
    kit.Box({0, height * 0.5f, 0}, {0.03f, height, width}, Rgb(236, 214, 160));
    kit.Box({0.0f, height * 0.5f, -width * 0.5f}, {0.05f, height, 0.05f}, Rgb(60, 60, 60));
    kit.Box({0.0f, height * 0.5f, width * 0.5f}, {0.05f, height, 0.05f}, Rgb(60, 60, 60));
    kit.Box({0.12f, -0.05f, 0}, {0.3f, 0.05f, width}, Rgb(200, 170, 40));
  } else {
    kit.Box({0, height * 0.5f, 0}, {0.03f, height, width}, colour);
    kit.Box({0.012f, height * 0.62f, 0}, {0.02f, height * 0.3f, width * 0.6f}, colours::Glass);
    kit.Box({0.012f, height * 0.5f, 0}, {0.02f, height, 0.02f}, Rgb(50, 50, 50));  // the two leaves
  }
  m = kit.Build(open ? "Open door" : "Door");
  return m;
}

void AddRenderer(lark::GameObject& obj, const lark::MeshPtr& mesh, const lark::MaterialPtr& material) {
  auto& r = obj.AddComponent<lark::MeshRenderer>();
  r.mesh = mesh;
  r.SetMaterial(material);
}

lark::GameObject* FindNamed(lark::GameObject& root, const std::string& name) {
  if (root.name == name) return &root;
  for (auto* c : root.transform.children()) {
    if (auto* found = FindNamed(c->gameObject(), name)) return found;
  }
  return nullptr;
}

// The compartment wall round the window a coach-view passenger looks through, built about the
// eye (looking along -Z): panelling with the window's frame, a seat back below it, a luggage
// rack over it and curtains at its sides. It rides with the coach camera, so it shows only in
// the coach view, and it hides the rest of the coach's glass seen edgewise from inside.
const lark::MeshPtr& CompartmentWall() {
  static const lark::MeshPtr mesh = [] {
    const glm::vec4 panel{0.78f, 0.70f, 0.56f, 1}, frame{0.42f, 0.28f, 0.16f, 1}, seat{0.55f, 0.12f, 0.14f, 1},
        rack{0.62f, 0.60f, 0.56f, 1}, curtain{0.30f, 0.38f, 0.52f, 1};
    const float z = -0.6f, ox = 0.46f, top = 0.3f, bottom = -0.22f;
    ModelKit k;
    k.Box({-(ox + 2.0f) * 0.5f, 0.0f, z}, {2.0f - ox, 3.0f, 0.04f}, panel);
    k.Box({(ox + 2.0f) * 0.5f, 0.0f, z}, {2.0f - ox, 3.0f, 0.04f}, panel);
    k.Box({0, (top + 1.5f) * 0.5f, z}, {2 * ox, 1.5f - top, 0.04f}, panel);
    k.Box({0, (bottom - 1.5f) * 0.5f, z}, {2 * ox, 1.5f + bottom, 0.04f}, panel);
    for (float side : {-1.0f, 1.0f}) {
      k.Box({side * ox, (top + bottom) * 0.5f, z + 0.02f}, {0.05f, top - bottom + 0.05f, 0.03f}, frame);
      k.Box({side * (ox + 0.1f), (top + bottom) * 0.5f + 0.05f, z + 0.06f}, {0.16f, top - bottom + 0.2f, 0.04f},
            curtain);
    }
    k.Box({0, top, z + 0.02f}, {2 * ox + 0.05f, 0.05f, 0.03f}, frame);
    k.Box({0, bottom, z + 0.03f}, {2 * ox + 0.1f, 0.05f, 0.08f}, frame);  // the sill
    k.Box({0, -0.62f, z + 0.2f}, {1.4f, 0.5f, 0.14f}, seat);              // the seat back opposite
    k.Box({0, 0.58f, z + 0.22f}, {1.6f, 0.03f, 0.36f}, rack);             // the luggage rack
    return k.Build("Compartment");
  }();
  return mesh;
}

void AddCoachCamera(lark::GameObject& car, const std::string& name, const glm::vec3& at, float yaw) {
  auto& obj = lark::Runtime::Get().CreateObject(name, &car);
  obj.transform.SetLocalPosition(at);
  obj.transform.SetLocalEulerAngles({-4.0f, yaw, 0.0f});
  auto& cam = obj.AddComponent<lark::Camera>();
  cam.verticalFov = 62.0f;
  cam.nearDistance = 0.1f;
  cam.depth = 2.0f;
  auto& wall = lark::Runtime::Get().CreateObject("Compartment", &obj);
  auto& wallRenderer = wall.AddComponent<lark::MeshRenderer>();
  wallRenderer.mesh = CompartmentWall();
  wallRenderer.materials = {PaintMaterial()};
  wallRenderer.castShadows = false;
  // Rain running down the window the passenger looks through, while the level's weather is
  // rain: drops start along the top of the pane and slide down it, riding with the coach.
  auto& drops = lark::Runtime::Get().CreateObject("Window Rain", &obj);
  drops.transform.SetLocalPosition({0.0f, 0.29f, -0.63f});
  auto& ps = drops.AddComponent<lark::ParticleSystem>();
  ps.shape = lark::ParticleShape::Box;
  ps.boxSize = glm::vec3(0.9f, 0.01f, 0.0f);
  ps.coneAngle = 4.0f;
  ps.startSpeed = {-0.35f, -0.15f};
  ps.startLifetime = {1.5f, 3.0f};
  ps.startSize = {0.003f, 0.006f};
  ps.rateOverTime = 60.0f;
  ps.maxParticles = 300;
  ps.simulationSpace = lark::ParticleSpace::Local;
  ps.renderMode = lark::ParticleRenderMode::Stretched;
  ps.lengthScale = 0.12f;
  ps.startColor = ps.startColor2 = {0.80f, 0.86f, 0.95f, 0.55f};
  drops.SetActiveFlag(false);
  obj.AddComponent<WagonRainCabinController>().RainObjects = {lark::Ref<lark::GameObject>(drops)};
  obj.SetActiveFlag(false);  // shown only by the coach view
}

}  // namespace

const CarModel& SharedModel(const std::string& key, const std::function<CarModel()>& build) {
  static std::map<std::string, CarModel> models;
  auto it = models.find(key);
  if (it == models.end()) it = models.emplace(key, build()).first;
  return it->second;
}

void BuildSet(lark::GameObject& root, const SetDef& def) {
  auto& rt = lark::Runtime::Get();
  std::vector<lark::Ref<lark::SplineFollower>> carts;
  float slot = 0.0f;
  std::vector<const CarModel*> models;
  for (const CarKind& kind : def.cars) {
    models.push_back(&SharedModel(kind.key, kind.build));
    slot = std::max(slot, models.back()->length);
  }
  lark::GameObject* last = nullptr;
  for (std::size_t i = 0; i < models.size(); ++i) {
    const CarModel& m = *models[i];
    auto& car = rt.CreateObject("Car" + std::to_string(i + 1), &root);
    car.tag = tags::Cars;
    carts.emplace_back(car.AddComponent<lark::SplineFollower>());
    car.AddComponent<ConnectionHandler>();  // takes the way the track switch is set
    last = &car;
    if (def.invisible) continue;
    auto& body = rt.CreateObject("Body", &car);
    auto& r = body.AddComponent<lark::MeshRenderer>();
    r.mesh = m.body;
    r.materials = {PaintMaterial(), GlassMaterial()};

    auto& wheels = rt.CreateObject("Wheels", &car);
    std::vector<std::string> paths;
    const lark::MeshPtr wheelSet = WheelSetMesh(m.wheelRadius);
    for (std::size_t k = 0; k < m.axles.size(); ++k) {
      auto& axle = rt.CreateObject("A" + std::to_string(k + 1), &wheels);
      axle.transform.SetLocalPosition({0, m.wheelRadius, m.axles[k]});
      AddRenderer(axle, wheelSet, MetalMaterial());
      paths.push_back("Wheels/A" + std::to_string(k + 1));
    }
    if (!paths.empty()) {
      auto& spin = car.AddComponent<lark::Animation>();
      // Train speed v sets the state speed to v / 2: at state speed 1 the car runs 2 units/s.
      // A wheel rolling towards -Z turns backwards about +X.
      spin.AddClip(lark::anim::WheelsSpin(paths, {-1, 0, 0},
                                          lark::anim::RollingDegreesPerSecond(2.0f, m.wheelRadius * 2.0f), "Wheels"));
    }

    if (def.passenger) {
      for (float z : m.doors) {
        for (float side : {-1.0f, 1.0f}) {
          const glm::vec3 at{side * (m.halfWidth + 0.03f), m.floor, z};
          const glm::vec3 turn{0.0f, side > 0 ? 0.0f : 180.0f, 0.0f};
          auto& shut = rt.CreateObject("Door", &car);
          shut.tag = tags::Door;
          shut.transform.SetLocalPosition(at);
          shut.transform.SetLocalEulerAngles(turn);
          AddRenderer(shut, DoorMesh(m.doorWidth, m.doorHeight, m.doorColour, false), PaintMaterial());
          auto& open = rt.CreateObject("DoorBlocker", &car);
          open.tag = tags::DoorBlocker;
          open.transform.SetLocalPosition(at);
          open.transform.SetLocalEulerAngles(turn);
          AddRenderer(open, DoorMesh(m.doorWidth, m.doorHeight, m.doorColour, true), PaintMaterial());
          open.FindComponent<lark::MeshRenderer>()->SetEnabled(false);  // the doors start shut
        }
      }
    }
    if (m.extras) m.extras(car);
    if (i == 0 && def.coachCameras >= 1) {
      // A passenger's view out of the right-hand windows, a little ahead.
      AddCoachCamera(car, "CoachCamera", m.eye, -70.0f);
    }
  }
  if (def.coachCameras >= 2 && last) {
    // The second view looks back along the train from the last car's rear window.
    const CarModel& m = *models.back();
    AddCoachCamera(*last, "RearCoachCamera", {0.0f, m.eye.y, m.length * 0.5f - 1.2f}, 180.0f);
  }
  lark::GameObject* rear = nullptr;
  if (last) {
    rear = &rt.CreateObject("RearCoupler", last);
    rear->transform.SetLocalPosition({0.0f, 0.9f, models.back()->length * 0.5f});
  }

  auto& info = root.AddComponent<CarInfo>();
  info.isPassengerCar = def.passenger;
  info.HasCoachView = def.passenger && (def.sprite != CoachViewSprite::None || def.coachCameras > 0);
  info.HasCoachCamera = def.coachCameras > 0;
  info.Has2CabViews = def.coachCameras >= 2;
  info.CoachViewSpriteType = def.sprite;
  info.HasCrane = def.crane;
  if (def.crane) {
    info.Crane = FindNamed(root, "Crane");
    info.CraneHook = FindNamed(root, "CraneHook");
    if (!info.Crane || !info.CraneHook)
      lark::Log::Error("Car set " + def.name + ": the crane car has no Crane or CraneHook part");
  }
  root.AddComponent<CarCoupleStatus>();
  // Added last: it steps after the cars' followers have moved each frame.
  auto& spacer = root.AddComponent<CartSpacer>();
  spacer.Carts = carts;
  spacer.Distance = slot + kCouplerSlack;
  spacer.InitDistanceOffset = kEngineHalfReach - slot * 0.5f;
  spacer.DefaultTrackWidth = def.defaultTrackWidth;
  spacer.OriginalX = 1.0f;
  if (rear) spacer.RearCoupler = *rear;
}

// ------------------------------------------------------------------------------ parts

lark::MeshPtr WheelSetMesh(float radius) {
  static std::map<int, lark::MeshPtr> cache;
  auto& m = cache[static_cast<int>(radius * 1000.0f)];
  if (m) return m;
  ModelKit kit;
  for (float side : {-1.0f, 1.0f}) {
    kit.CylinderX({side * 0.755f, 0, 0}, radius, 0.13f, colours::Wheel, 22);
    kit.CylinderX({side * 0.675f, 0, 0}, radius + 0.035f, 0.03f, colours::Wheel, 22);  // flange
    kit.CylinderX({side * 0.83f, 0, 0}, radius * 0.32f, 0.04f, colours::Bogie, 12);    // hub
    // A pale mark on the wheel face, so the turning can be seen.
    kit.Box({side * 0.825f, radius * 0.62f, 0}, {0.02f, radius * 0.34f, 0.1f}, Rgb(214, 204, 184));
  }
  kit.CylinderX({0, 0, 0}, radius * 0.2f, 1.62f, colours::Bogie, 10);
  m = kit.Build("Wheel set");
  return m;
}

void Bogie(ModelKit& kit, float z, float axleSpacing, float radius, const glm::vec4& colour) {
  const float h = radius + 0.06f;
  for (float side : {-1.0f, 1.0f}) {
    kit.Box({side * 0.98f, h, z}, {0.16f, 0.34f, axleSpacing + 0.9f}, colour);
    kit.Box({side * 0.98f, h + 0.2f, z}, {0.2f, 0.12f, axleSpacing * 0.55f}, colour);
    for (float a : {-0.5f, 0.5f}) {
      kit.Box({side * 0.99f, radius, z + a * axleSpacing}, {0.26f, 0.3f, 0.36f}, colour);  // axle boxes
    }
    kit.Cylinder({side * 0.98f, h + 0.34f, z - 0.35f}, 0.09f, 0.22f, colours::Underframe, 8);  // springs
    kit.Cylinder({side * 0.98f, h + 0.34f, z + 0.35f}, 0.09f, 0.22f, colours::Underframe, 8);
  }
  kit.Box({0, h + 0.28f, z}, {2.0f, 0.22f, 0.55f}, colour);  // bolster
}

void KnuckleCouplers(ModelKit& kit, float halfLength, float height, const glm::vec4& colour) {
  for (float end : {-1.0f, 1.0f}) {
    kit.Box({0, height, end * (halfLength - 0.45f)}, {0.28f, 0.24f, 0.7f}, colour);
    kit.Box({0.05f, height, end * (halfLength - 0.1f)}, {0.38f, 0.3f, 0.22f}, colour);
    kit.Cylinder({0.45f, height + 0.25f, end * (halfLength - 0.5f)}, 0.03f, 0.5f, colour, 6,
                 glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));  // cut lever
  }
}

void Buffers(ModelKit& kit, float halfLength, float height, const glm::vec4& colour) {
  for (float end : {-1.0f, 1.0f}) {
    kit.Box({0, height, end * (halfLength - 0.55f)}, {2.6f, 0.36f, 0.14f}, colour);  // buffer beam
    for (float side : {-1.0f, 1.0f}) {
      kit.CylinderZ({side * 0.88f, height, end * (halfLength - 0.3f)}, 0.1f, 0.45f, colour, 10);
      kit.CylinderZ({side * 0.88f, height, end * (halfLength - 0.05f)}, 0.2f, 0.06f, Rgb(170, 170, 170), 14);
    }
    kit.Box({0, height, end * (halfLength - 0.2f)}, {0.12f, 0.14f, 0.5f}, colour);  // hook and screw coupling
  }
}

void Gangways(ModelKit& kit, float halfLength, float bottom, float top, float halfWidth, const glm::vec4& colour) {
  for (float end : {-1.0f, 1.0f}) {
    kit.Box({0, (bottom + top) * 0.5f, end * (halfLength - 0.2f)}, {halfWidth * 0.8f, top - bottom, 0.42f}, colour);
  }
}

}  // namespace larkspur::content::cars
