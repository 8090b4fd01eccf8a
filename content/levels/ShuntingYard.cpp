/*
 * Builds the shunting yard from the data in Layout: a main line, a ladder track leaving it,
 * sidings leaving the ladder, and the ground, lamps and office around them. BuildScene sets the
 * order. The splines come first, because turnouts, buffer stops, the train and the yard cars are
 * all placed on them. The train comes before the yard cars, and the camera rig and driving
 * interface follow, since they need the player's controller and the lamps' lights. The meshes
 * built here share one white material and take their colours from the model kit.
 */
#include "levels/ShuntingYard.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "cars/CarKit.h"
#include "cars/CarSets.h"
#include "cars/Freight.h"
#include "consist/CarController.h"
#include "consist/CoupleController.h"
#include "consist/FlexibleCarSpacer.h"
#include "consist/ShuntingController.h"
#include "consist/ShuntingSetController.h"
#include "core/Log.h"
#include "core/Runtime.h"
#include "crash/StopperController.h"
#include "foundation/SceneContract.h"
#include "interface/DrivingInterface.h"
#include "interface/WeatherEffects.h"
#include "levels/CrashRig.h"
#include "levels/FarmLandCameras.h"
#include "levels/LevelTrain.h"
#include "levels/ShuntingYardLayout.h"
#include "physics/BoxCollider.h"
#include "props/FarmBuildings.h"
#include "props/ModelKit.h"
#include "props/SceneKit.h"
#include "render/Atmosphere.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "render/TrackExtrusion.h"
#include "roster/DoubleEngines.h"
#include "roster/Roster.h"
#include "roster/RosterRecords.h"
#include "roster/Tenders.h"
#include "sounds/SoundLibrary.h"
#include "spline/SplineConnection.h"
#include "spline/SplineFollower.h"
#include "spline/TrackSpline.h"
#include "train/TrainController.h"
#include "train/TrainInfo.h"
#include "world/SceneLoader.h"

namespace larkspur::content {

namespace shuntingyard {
namespace {

using lark::GameObject;

constexpr int kYardEngine = 21;               // ALCO S3 switcher
constexpr float kYardCarCouplerReach = 0.5f;  // coupler points this close couple
constexpr float kYardCarOwnOffset = 1.5f;     // gap a pulled yard car keeps behind the engine's own allowance

// One material is made on the first call and shared from then on, so a change to it shows on
// everything painted in the yard. It is white so that the colours given to the kit come through
// unchanged.
const lark::MaterialPtr& PaintedMaterial() {
  static const lark::MaterialPtr m = [] {
    auto p = lark::Material::Lit(glm::vec4(1.0f), "Yard paint");
    p->specular = 0.15f;
    p->shininess = 18.0f;
    return p;
  }();
  return m;
}

// ------------------------------------------------------------------------- sky, ground

void BuildSkyAndSun(GameObject& world) {
  // The atmosphere is shared by the whole program, so the reset has to come first: it clears the
  // old settings, and run later it would wipe the ones made here.
  lark::Atmosphere::Reset();
  lark::Atmosphere::skybox = lark::Material::Sky(lark::SkyPreset::Day);
  lark::Atmosphere::fog = true;
  lark::Atmosphere::fogColor = {0.76f, 0.80f, 0.85f, 1.0f};
  lark::Atmosphere::fogStart = 400.0f;
  lark::Atmosphere::fogEnd = 1500.0f;
  lark::Atmosphere::skyAmbient = {0.58f, 0.63f, 0.72f, 1.0f};
  lark::Atmosphere::groundAmbient = {0.36f, 0.33f, 0.29f, 1.0f};
  lark::Atmosphere::ambientStrength = 1.0f;
  AddSunLight(world,
              {.eulerAngles = {-40.0f, -35.0f, 0.0f}, .color = {1.0f, 0.95f, 0.86f, 1.0f}, .shadowStrength = 0.7f});
}

// Flat ground: grass round the yard, a gravel bed under the tracks. It stops the wreck of a crash.
void BuildGround(GameObject& world) {
  auto& ground = Make("Ground", &world);
  ground.tag = tags::Ground;
  ModelKit kit;
  // The slab is centred half a unit down and is one unit thick, which puts its top at y = 0.
  kit.Box({0, -0.5f, 0}, {kGroundSize, 1.0f, kGroundSize}, Rgb(98, 116, 70));
  // The gravel's top lies at 0.02 + 0.05 = 0.07, just above the grass, so the two surfaces do not
  // share a plane.
  kit.Box({-80, 0.02f, 128}, {560, 0.1f, 54}, Rgb(122, 114, 102));  // the yard's gravel
  auto& r = ground.AddComponent<lark::MeshRenderer>();
  r.mesh = kit.Build("Yard ground");
  r.materials = {PaintedMaterial()};
  // The collider repeats the grass slab's size and centre; the gravel has none of its own. Change
  // the slab and these numbers must follow.
  ground.AddComponent<lark::BoxCollider>().SetSize({kGroundSize, 1.0f, kGroundSize});
  ground.FindComponent<lark::BoxCollider>()->SetCenter({0, -0.5f, 0});
}

// ------------------------------------------------------------------------------ tracks

lark::TrackSpline& BuildTrack(GameObject& parent, const Line& line, float drop) {
  // Only the drawn track is lowered by drop; the spline that trains run on keeps its height.
  // BuildScene uses 0, 0.02 and 0.04 for main line, ladder and sidings, so that tracks overlapping
  // at a turnout are not drawn in the same plane.
  auto& obj = Make(line.name, &parent);
  auto& spline = obj.AddComponent<lark::TrackSpline>();
  for (const glm::vec3& p : line.points) spline.AddPoint(p);
  spline.SetClosed(line.closed);
  std::vector<glm::vec3> pts;
  const float length = spline.length();
  // Samples lie at most two units apart: a length of 101 gives 51 steps of about 1.98. Even a very
  // short track gets two steps.
  const int n = std::max(2, static_cast<int>(std::ceil(length / 2.0f)));
  // An open track needs the extra point at its far end, so 51 steps make 52 points. On a closed
  // one that point would repeat the first, and the extrusion is told to close the loop itself.
  for (int i = 0; i < (line.closed ? n : n + 1); ++i) pts.push_back(spline.PointAtDistance(length * i / n));
  auto& drawn = Make("Track", &obj);
  drawn.transform.SetLocalPosition({0, -drop, 0});
  drawn.AddComponent<lark::TrackExtrusion>().SetPath(lark::MeshBuilder::FramesFromPoints(pts, line.closed),
                                                     line.closed);
  return spline;
}

// The first point alone decides where the turnout object stands; the connection receives both.
void Connect(GameObject& parent, const std::string& name, lark::SplinePoint& a, lark::SplinePoint& b) {
  auto& obj = Make(name, &parent);
  obj.transform.SetLocalPosition(a.position());
  auto& c = obj.AddComponent<lark::SplineConnection>();
  c.Add(a);
  c.Add(b);
}

// A buffer stop at the end of a siding: two red-and-white beams on a steel frame, facing the
// track; its StopperController stands a little before it.
void BuildBufferStop(GameObject& parent, lark::TrackSpline& siding) {
  const float length = siding.length();
  const glm::vec3 end = siding.PointAtDistance(length);
  // The direction is taken from the last unit of track, so a siding has to be longer than that.
  const glm::vec3 before = siding.PointAtDistance(length - 1.0f);
  const glm::vec3 along = glm::normalize(end - before);
  // This yaw turns -Z onto the track's direction: a siding running along +X gives atan2(-1, 0), or
  // -90 degrees. The half turn added below makes the stop's -Z side, where the buffers are, look
  // back at arriving cars.
  const float yaw = glm::degrees(std::atan2(-along.x, -along.z));
  auto& stop = Make(siding.gameObject().name + " Buffer Stop", &parent);
  // The spline runs at rail height, so the stop is lowered by kRailTop to stand at the foot of the
  // track.
  stop.transform.SetPosition(end - glm::vec3(0, kRailTop, 0));
  stop.transform.SetEulerAngles({0, yaw + 180.0f, 0});
  ModelKit kit;
  kit.Box({0, 0.6f, 0.6f}, {2.6f, 1.2f, 0.3f}, Rgb(60, 58, 56));      // frame
  kit.Box({0, 1.1f, -0.1f}, {3.0f, 0.45f, 0.35f}, Rgb(200, 40, 34));  // beam
  for (float x : {-1.0f, -0.2f, 0.6f}) kit.Box({x, 1.1f, -0.29f}, {0.35f, 0.46f, 0.02f}, Rgb(236, 236, 232));
  for (float x : {-0.8f, 0.8f}) kit.CylinderZ({x, 1.1f, -0.5f}, 0.2f, 0.5f, Rgb(40, 40, 42));  // buffers
  kit.Box({0, 0.3f, 1.4f}, {2.2f, 0.6f, 1.6f}, Rgb(70, 66, 60));  // the sleeper block behind
  auto& r = stop.AddComponent<lark::MeshRenderer>();
  r.mesh = kit.Build("Buffer stop");
  r.materials = {PaintedMaterial()};
  auto& point = Make("Stop Point", &parent);
  point.transform.SetPosition(siding.PointAtDistance(length - kBufferStopReach));
  point.AddComponent<StopperController>();
}

// --------------------------------------------------------------------------- yard cars

cars::CarModel YardModel(YardCarKind kind, int livery) {
  static const glm::vec4 kPaint[] = {Rgb(128, 52, 36), Rgb(44, 66, 98), Rgb(92, 96, 60)};
  // The remainder repeats the three paints, so livery 4 is painted like livery 1, while the tests
  // for livery 1 below look at the number itself. A livery must not be negative, or the index
  // would fall before the table.
  const glm::vec4 paint = kPaint[livery % 3];
  switch (kind) {
    case YardCarKind::BoxCar: return cars::BoxCar(paint, Rgb(236, 232, 220), kYardCarLength);
    case YardCarKind::TankCar:
      return cars::TankCar(livery == 1 ? Rgb(30, 30, 32) : Rgb(210, 210, 204), paint, kYardCarLength);
    case YardCarKind::CoveredHopper:
      return cars::CoveredHopper(livery == 1 ? Rgb(180, 176, 164) : paint, kYardCarLength);
    case YardCarKind::Gondola: return cars::Gondola(paint, Rgb(70, 60, 50), kYardCarLength);
    default: return cars::CoalHopper(Rgb(36, 36, 38), livery == 1, kYardCarLength);
  }
}

void BuildYardCar(GameObject& parent, const std::string& name, lark::TrackSpline& siding, const YardCarSpot& spot) {
  // The key holds everything YardModel chooses by, so equal cars can share one model. A new choice
  // in YardModel must go into the key too, or cars that should differ would get the same mesh.
  const std::string key = "yard " + std::to_string(static_cast<int>(spot.kind)) + "-" + std::to_string(spot.livery);
  const cars::CarModel& m = cars::SharedModel(key, [&] { return YardModel(spot.kind, spot.livery); });
  auto& car = Make(name, &parent);
  car.tag = tags::ShuntingCar;
  auto& walker = car.AddComponent<lark::SplineFollower>();
  walker.SetSpline(&siding);
  walker.PositionMode = lark::SplinePositionUnit::WorldUnits;
  walker.SetAbsolutePosition(spot.distance);
  auto& body = Make("Body", &car);
  auto& r = body.AddComponent<lark::MeshRenderer>();
  r.mesh = m.body;
  r.materials = {PaintedMaterial(), PaintedMaterial()};
  const lark::MeshPtr wheelSet = cars::WheelSetMesh(m.wheelRadius);
  for (std::size_t k = 0; k < m.axles.size(); ++k) {
    auto& axle = Make("A" + std::to_string(k + 1), &car);
    // Raising the axle by the wheel radius puts the bottom of the wheels level with the car's
    // origin.
    axle.transform.SetLocalPosition({0, m.wheelRadius, m.axles[k]});
    auto& wr = axle.AddComponent<lark::MeshRenderer>();
    wr.mesh = wheelSet;
    wr.materials = {PaintedMaterial()};
  }
  // The car's front is towards -Z in its own space.
  auto& front = Make("FrontCoupler", &car);
  // Each coupler is half a slot from the car's middle, so two cars whose middles are one slot
  // apart on straight track have their couplers at the same point. The spacer's MyWidth uses the
  // same slot and has to stay in step.
  front.transform.SetLocalPosition({0, 0.9f, -kYardCarSlot * 0.5f});
  auto& rear = Make("RearCoupler", &car);
  rear.transform.SetLocalPosition({0, 0.9f, kYardCarSlot * 0.5f});
  auto& spacer = car.AddComponent<FlexibleCarSpacer>();
  spacer.MyWalker = walker;
  spacer.isNewFlexibleCar = true;
  spacer.NoCarSpacer = true;
  spacer.MyWidth = kYardCarSlot;
  spacer.FrontCoupler = front;
  spacer.RearCoupler = rear;
  auto& shunting = car.AddComponent<ShuntingController>();
  shunting.MyWalker = walker;
  shunting.MyFlexibleCarSpacer = spacer;
  shunting.FrontCoupleDistance = kYardCarCouplerReach;
  shunting.InitDistanceOffset = kYardCarOwnOffset;
}

void BuildYardCars(GameObject& world, const std::vector<lark::TrackSpline*>& sidings) {
  const Layout& L = Layout::Get();
  auto& root = Make("Yard Cars", &world);
  auto& chooser = root.AddComponent<ShuntingSetController>();
  for (const Arrangement& a : L.arrangements) {
    auto& set = Make(a.name, &root);
    int n = 0;
    for (const YardCarSpot& spot : a.cars) {
      // The counter runs through the whole arrangement, not per siding: if the third car stands on
      // siding 2 it is "Yard Car 2-3".
      const std::string name = "Yard Car " + std::to_string(spot.siding) + "-" + std::to_string(++n);
      // Sidings are numbered from 1 in the layout and from 0 in the list. A wrong number throws
      // from at() instead of reading outside the list; siding 0 becomes a huge index and is caught
      // as well.
      BuildYardCar(set, name, *sidings.at(static_cast<std::size_t>(spot.siding - 1)), spot);
    }
    chooser.ShuntingSets.emplace_back(set);
  }
}

// ----------------------------------------------------------------- lamps and the office

void BuildLamps(GameObject& world, std::vector<lark::Ref<lark::Light>>& nightLights) {
  const Layout& L = Layout::Get();
  auto& lamps = Make("Lamps", &world);
  ModelKit kit;
  kit.Cylinder({0, 4.5f, 0}, 0.12f, 9.0f, Rgb(70, 72, 74), 10);
  kit.Box({0, 9.0f, 0.6f}, {0.5f, 0.25f, 1.4f}, Rgb(50, 52, 54));
  kit.Box({0, 8.84f, 0.9f}, {0.4f, 0.06f, 0.7f}, Rgb(255, 236, 190));
  // The mesh is built once and every lamp draws the same one.
  const lark::MeshPtr post = kit.Build("Yard lamp");
  int n = 0;
  for (const Lamp& lamp : L.lamps) {
    auto& g = Make("Lamp " + std::to_string(++n), &lamps);
    g.transform.SetPosition(lamp.foot);
    auto& r = g.AddComponent<lark::MeshRenderer>();
    r.mesh = post;
    r.materials = {PaintedMaterial()};
    auto& lightObj = Make("Night Light", &g);
    // The light hangs just under the lamp's glass, whose lower face is at 8.81, and the turn of
    // -90 degrees about X points its -Z straight down.
    lightObj.transform.SetLocalPosition({0, 8.7f, 0.9f});
    lightObj.transform.SetLocalEulerAngles({-90.0f, 0, 0});
    auto& light = lightObj.AddComponent<lark::Light>();
    light.type = lark::LightType::Spot;
    light.color = {1.0f, 0.86f, 0.62f, 1.0f};
    light.intensity = 2.2f;
    light.range = 28.0f;
    light.spotAngle = 95.0f;
    lightObj.SetActiveFlag(false);  // on at night
    // The caller gets the lights in this list; BuildScene passes them to the driving interface as
    // its spot lights.
    nightLights.emplace_back(light);
  }
}

void BuildOffice(GameObject& world) {
  const Layout& L = Layout::Get();
  auto& office = Make("Yard Office", &world);
  office.transform.SetPosition(L.office);
  office.transform.SetEulerAngles({0, L.officeYaw, 0});
  ModelKit kit;
  kit.Box({0, 0.3f, 0}, {14.0f, 0.6f, 8.0f}, Rgb(120, 116, 110));  // plinth
  kit.Box({0, 2.1f, 0}, {12.0f, 3.0f, 7.0f}, Rgb(164, 74, 52));    // brick walls
  // The roof starts where the walls end, at 2.1 + 1.5 = 3.6. The tower room reaches down to 3.3,
  // so it sinks into the roof and leaves no gap.
  kit.Prism({0, 3.6f, 0}, {12.8f, 1.8f, 7.6f}, Rgb(66, 68, 74));   // roof
  kit.Box({0, 4.4f, 0}, {4.0f, 2.2f, 4.0f}, Rgb(230, 226, 214));   // the tower room
  kit.Prism({0, 5.5f, 0}, {4.6f, 1.0f, 4.6f}, Rgb(66, 68, 74));
  // The panes are centred 0.02 outside the wall at 3.5, so they stand proud of the brick instead
  // of flickering in its plane; the tower's panes do the same at 2.0.
  for (float x : {-4.0f, -1.5f, 1.5f, 4.0f}) kit.Box({x, 2.3f, 3.52f}, {1.4f, 1.3f, 0.05f}, Rgb(60, 80, 96));
  for (float x : {-1.0f, 1.0f}) kit.Box({x, 4.6f, 2.02f}, {1.4f, 1.0f, 0.05f}, Rgb(60, 80, 96));
  kit.Box({5.2f, 1.6f, 3.52f}, {1.1f, 2.2f, 0.05f}, Rgb(90, 60, 40));  // door
  auto& r = office.AddComponent<lark::MeshRenderer>();
  r.mesh = kit.Build("Yard office");
  r.materials = {PaintedMaterial()};
  // The shed's offset is in world axes, so turning the office by officeYaw does not swing the shed
  // round with it.
  AddFarmBuilding(world, FarmBuilding::MachineShed, L.office + glm::vec3(-60.0f, 0, -10.0f), 90.0f, 1.2f);
}

}  // namespace

void BuildScene(lark::Scene& scene) {
  const Layout& L = Layout::Get();
  auto& world = Make("World");
  BuildSkyAndSun(world);
  BuildGround(world);

  auto& tracks = Make("Tracks");
  lark::TrackSpline& mainLine = BuildTrack(tracks, L.main, 0.0f);
  lark::TrackSpline& ladder = BuildTrack(tracks, L.ladder, 0.02f);
  Connect(tracks, "Ladder Turnout", mainLine.Point(L.ladderOutPoint), ladder.Point(0));
  std::vector<lark::TrackSpline*> sidings;
  for (std::size_t n = 0; n < L.sidings.size(); ++n) {
    lark::TrackSpline& siding = BuildTrack(tracks, L.sidings[n], 0.04f);
    // Ladder point 0 already joins the main line, so siding n, counted from 0, leaves from point n
    // + 1. The ladder therefore needs at least one point more than there are sidings.
    Connect(tracks, L.sidings[n].name + " Turnout", ladder.Point(static_cast<int>(n) + 1), siding.Point(0));
    BuildBufferStop(tracks, siding);
    sidings.push_back(&siding);
  }
  std::vector<lark::Ref<lark::Light>> nightLights;
  BuildLamps(world, nightLights);
  BuildOffice(world);

  auto& trains = Make("Trains");
  // The player starts on the first siding, so the layout must have at least one. Turning the
  // effects off leaves out the steam, the brake sparks, the cab driver and the door chime.
  TrainController& player = BuildLevelTrain(trains, {.spline = sidings.front(),
                                                     .position = L.playerStart,
                                                     .engine = kYardEngine,
                                                     .effects = false,
                                                     .level = "ShuntingYard"});
  // After the train: whichever arrangement is drawn, its cars step after the engine each frame
  // (an arrangement shown later starts later), so that a car is caught in the same frame.
  BuildYardCars(world, sidings);

  auto& loader = Make("SceneLoader");
  loader.tag = tags::SceneLoader;
  loader.AddComponent<SceneLoader>();

  CameraController& cameras = farmland::BuildCameraRig(player);
  // The station views watch the yard from the office instead.
  for (auto& camera : cameras.StationCameras) {
    // An empty slot in the list is passed over.
    if (!camera) continue;
    camera->transform().SetPosition(L.office + glm::vec3(0, 12.0f, -14.0f));
    // The view is aimed after the move, since its direction depends on where the camera stands.
    camera->transform().LookAt(sidings.front()->PointAtDistance(200.0f));
  }
  DrivingInterfaceOptions options;
  options.spotLights = nightLights;
  options.cameraController = cameras;
  const DrivingInterface driving = AddDrivingInterface(scene, player, options);
  // The rig and the interface need each other: the interface is built with the camera controller,
  // and only then can the rig be wired to what the interface made.
  farmland::WireCameraRig(cameras, driving);
  AddCouplerAndCrash(player, *driving.root);
}

}  // namespace shuntingyard

// Gives the level its one public entry, with the signature that scene registration takes.
void BuildShuntingYard(lark::Scene& scene) { shuntingyard::BuildScene(scene); }

}  // namespace larkspur::content
