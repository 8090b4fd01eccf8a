#include "levels/FarmLandLineside.h"

#include <algorithm>
#include <cmath>

#include "anim/Animation.h"
#include "anim/ProceduralClips.h"
#include "audio/AudioSource.h"
#include "camera/CameraPacer.h"
#include "consist/CarController.h"
#include "core/Runtime.h"
#include "foundation/SceneContract.h"
#include "levels/FarmLandLayout.h"
#include "physics/BoxCollider.h"
#include "props/FarmBuildings.h"
#include "props/LinesideKit.h"
#include "props/ModelKit.h"
#include "props/SceneKit.h"
#include "render/Light.h"
#include "render/MeshRenderer.h"
#include "render/TrackExtrusion.h"
#include "sounds/SoundLibrary.h"
#include "spline/SplineFollower.h"
#include "track/ConnectionController.h"
#include "track/ConnectionGovernor.h"
#include "track/ConnectionHandler.h"
#include "track/LampGlow.h"
#include "track/OppositeTrainController.h"
#include "track/OverheadWires.h"
#include "track/RailCrossing.h"
#include "track/RailwayCrane.h"
#include "track/Signals.h"
#include "track/TrackManager.h"

namespace larkspur::content {

// Helpers of this file only (a named namespace: the level's files share a unity batch).
namespace farmland_lineside {

using lark::GameObject;
using namespace farmland;

constexpr float kBarrierDistance = 180.0f;  // metres: down before a train at 320 km/h arrives
constexpr float kBarrierSeconds = 3.0f;     // to lower or raise
constexpr float kRoadVehicleSpeed = 11.0f;  // world units per second (40 km/h)
constexpr float kRoadReach = 220.0f;        // metres of road either side of a crossing driven
constexpr float kLane = 1.7f;               // lane centre from the road's centre line
constexpr float kMastSpacing = 55.0f;       // metres between overhead-line masts
constexpr float kMastSide = 7.0f;           // mast from the main track's centre, outside the opposite track

glm::vec3 LeftOf(const glm::vec3& heading) {
  glm::vec3 h = glm::normalize(glm::vec3(heading.x, 0, heading.z));
  return {h.z, 0, -h.x};
}
// Yaw (degrees) that turns an object's +Z towards `dir` in the ground plane.
float YawFacing(const glm::vec3& dir) { return glm::degrees(std::atan2(dir.x, dir.z)); }

// ------------------------------------------------------------------------ switching

void BuildSwitching(const FarmLandTracks& tracks, TrainController& player, const DrivingInterface& ui) {
  GameObject& trains = player.gameObject().transform.parent()->gameObject();
  // On the trains' root: the yard cars whose splines lock the switch are found below it.
  auto& cc = trains.AddComponent<ConnectionController>();
  cc.Train = player;
  cc.ToggleTrackButton = ui.trackSwitch;
  cc.TrackBackButton = ui.trackSwitchBack;
  cc.DisabledImage = ui.trackSwitchDisabled;
  auto& sound = trains.AddComponent<lark::AudioSource>();
  sound.clip = sounds::Get("SwitchClunk");
  sound.spatialBlend = 0.0f;
  cc.ChangeTrackSoundSource = sound;
  player.MyConnectionController = cc;
  for (lark::ui::Button* button : {ui.trackSwitch, ui.trackSwitchBack}) {
    if (!button) continue;
    button->SetIcon(cc.TrackStraight);
    button->onClick.Add(cc, [c = lark::Ref<ConnectionController>(cc)] {
      if (c) c->ToggleTrack();
    });
  }
  // The engine and the tender obey the switch; the cars and the second engine carry their
  // own handlers in their templates.
  player.gameObject().AddComponent<ConnectionHandler>();
  if (player.TenderController) player.TenderController->gameObject().AddComponent<ConnectionHandler>();
  player.MyCarController->gameObject().AddComponent<ConnectionGovernor>();

  // The track is as wide as the engine's.
  for (lark::TrackSpline* spline : {&tracks.main, &tracks.opposite, &tracks.branch}) {
    for (auto* mesh : spline->gameObject().FindAllInTree<lark::TrackExtrusion>()) {
      auto& manager = mesh->gameObject().AddComponent<TrackManager>();
      manager.Train = player;
      manager.TrackExtrusion = mesh;
    }
  }
}

// ---------------------------------------------------------------------------- crane

void BuildCrane(GameObject& root, const lark::Terrain& terrain, const FarmLandTracks& tracks, TrainController& player,
                const DrivingInterface& ui) {
  auto& obj = Make("Freight Crane", &root);
  auto& crane = obj.AddComponent<RailwayCrane>();
  crane.Engine = player;
  crane.CrateTemplate = CrateTemplate();
  crane.rotMaxCrane = 70.0f;  // a quarter turn from the rest over the train: square to the track
  crane.rotSpeedCrane = 30.0f;
  crane.ContainerSlot = {0.0f, 1.25f + kCrateEyeDrop + kCrateSize, 3.2f};
  crane.ContainerSlotStep = {0.0f, 0.0f, 1.8f};
  if (ui.trackSwitch) crane.ToggleTrackButton = ui.trackSwitch->gameObject();
  if (ui.trackSwitchBack) crane.ToggleTrackButtonBack = ui.trackSwitchBack->gameObject();
  if (ui.crane) {
    crane.CraneButton = ui.crane->gameObject();
    ui.crane->onClick.Add(crane, [c = lark::Ref<RailwayCrane>(crane)] {
      if (c) c->RotateCrane();
    });
  }
  ui.gui->RailwayCraneScript = crane;
  crane.SetEnabled(false);  // the interface switches it on for the crane set

  // The pad beside the track where the crane sets the crates down and picks them up.
  const float along = kCraneStop - 16.0f;
  glm::vec3 p = tracks.main.PointAtDistance(along);
  glm::vec3 left = LeftOf(tracks.main.TangentAtDistance(along));
  glm::vec3 centre = p + left * 9.6f;
  centre.y = terrain.GroundY(centre) + 0.05f;
  auto& pad = Make("Freight Pad", &root);
  pad.transform.SetPosition(centre);
  pad.transform.SetEulerAngles({0, YawFacing(left), 0});
  auto& r = pad.AddComponent<lark::MeshRenderer>();
  r.mesh = FreightPadMesh({10.0f, 12.0f});
  r.SetMaterial(ScenicMaterial());
  auto& box = pad.AddComponent<lark::BoxCollider>();
  box.SetSize({10.0f, 1.0f, 12.0f});
  box.SetCenter({0, -0.5f, 0});
}

// ------------------------------------------------------------------ level crossings

struct Site {
  glm::vec3 mid;
  glm::vec3 dir;    // along the road
  float reach = 0;  // from the middle to the outer rails plus clearance
  const Road* road = nullptr;
};

std::vector<Site> FindCrossings() {
  const Layout& L = Layout::Get();
  std::vector<Site> sites;
  for (const Road& road : L.roads) {
    std::vector<glm::vec2> pts;
    for (std::size_t i = 0; i + 1 < road.path.size(); ++i) {
      glm::vec2 a = road.path[i], b = road.path[i + 1];
      int n = std::max(1, static_cast<int>(glm::length(b - a)));
      for (int k = 0; k < n; ++k) pts.push_back(glm::mix(a, b, static_cast<float>(k) / n));
    }
    pts.push_back(road.path.back());
    std::vector<float> d(pts.size());
    for (std::size_t i = 0; i < pts.size(); ++i) d[i] = L.TrackDistance(pts[i]);
    for (std::size_t i = 1; i + 1 < pts.size(); ++i) {
      if (!(d[i] < 2.5f && d[i] < d[i - 1] && d[i] <= d[i + 1])) continue;
      std::size_t first = i, last = i;
      while (first > 0 && d[first - 1] < 3.0f) --first;
      while (last + 1 < pts.size() && d[last + 1] < 3.0f) ++last;
      glm::vec2 m = (pts[first] + pts[last]) * 0.5f;
      glm::vec2 dir = glm::normalize(pts[last] - pts[first]);
      sites.push_back({{m.x, kRailTop, m.y}, {dir.x, 0, dir.y}, glm::length(pts[last] - pts[first]) * 0.5f, &road});
      i = last;
    }
  }
  return sites;
}

float RoadHeight(const lark::Terrain& terrain, glm::vec2 p) {
  const Layout& L = Layout::Get();
  float ground = terrain.GroundY({p.x, 0, p.y}) + 0.15f;
  float crossing = glm::mix(kRailTop - 0.03f, 0.15f, Smooth(3.2f, 18.0f, L.TrackDistance(p)));
  return std::max(ground, crossing);
}

// A closed loop along the road round the crossing: out in one lane, back in the other.
lark::TrackSpline& RoadLoop(GameObject& parent, const std::string& name, const Site& site,
                            const lark::Terrain& terrain) {
  std::vector<glm::vec2> pts;
  const Road& road = *site.road;
  glm::vec2 mid{site.mid.x, site.mid.z};
  for (std::size_t i = 0; i + 1 < road.path.size(); ++i) {
    glm::vec2 a = road.path[i], b = road.path[i + 1];
    int n = std::max(1, static_cast<int>(glm::length(b - a) / 12.0f));
    for (int k = 0; k < n; ++k) {
      glm::vec2 p = glm::mix(a, b, static_cast<float>(k) / n);
      if (glm::length(p - mid) < kRoadReach) pts.push_back(p);
    }
  }
  auto& obj = Make(name, &parent);
  auto& spline = obj.AddComponent<lark::TrackSpline>();
  auto lane = [&](std::size_t i, float side) {
    glm::vec2 a = pts[i > 0 ? i - 1 : i], b = pts[i + 1 < pts.size() ? i + 1 : i];
    glm::vec2 h = glm::normalize(b - a);
    glm::vec2 right{-h.y, h.x};
    glm::vec2 p = pts[i] + right * (kLane * side);
    return glm::vec3(p.x, RoadHeight(terrain, p), p.y);
  };
  for (std::size_t i = 0; i < pts.size(); ++i) spline.AddPoint(lane(i, 1.0f));
  for (std::size_t i = pts.size(); i-- > 0;) spline.AddPoint(lane(i, -1.0f));
  spline.SetClosed(true);
  return spline;
}

void BuildCrossings(GameObject& root, const lark::Terrain& terrain, TrainController& player) {
  auto& crossings = Make("Level Crossings", &root);
  lark::GameObject* rear = nullptr;
  if (auto* pacer = dynamic_cast<CameraPacer*>(player.MyCameraPacer.Get()); pacer && pacer->Carts.size() > 1)
    rear = pacer->Carts[1].Get();
  const glm::vec4 paints[] = {Rgb(170, 30, 30), Rgb(30, 70, 150), Rgb(220, 220, 214), Rgb(40, 110, 60)};
  int n = 0, v = 0;
  for (const Site& site : FindCrossings()) {
    auto& group = Make("Crossing " + std::to_string(++n), &crossings);
    group.transform.SetPosition(site.mid);
    const float hw = site.road->width * 0.5f;
    std::vector<lark::Ref<RailCrossing>> barriers;
    for (float way : {-1.0f, 1.0f}) {
      // Traffic coming along `way * dir` meets the barrier on its right before the line.
      glm::vec3 travel = site.dir * way;
      glm::vec3 right = glm::cross(travel, glm::vec3(0, 1, 0));
      glm::vec3 at = site.mid - travel * (site.reach + 3.0f) + right * (hw + 0.7f);
      at.y = terrain.GroundY(at);
      BarrierParts parts = AddBarrier(group, way < 0 ? "Barrier West" : "Barrier East", hw + 0.5f);
      parts.root->transform.SetPosition(at);
      // The post's +X points to the road's right edge, the arm reaches back across the lane.
      parts.root->transform.SetEulerAngles({0, YawFacing(-travel), 0});
      auto& anim = parts.root->AddComponent<lark::Animation>();
      anim.AddClip(lark::anim::RailCrossingDown("Arm", {0, 0, -1}, 80.0f, 0.0f, kBarrierSeconds));
      anim.AddClip(lark::anim::RailCrossingUp("Arm", {0, 0, -1}, 80.0f, 0.0f, kBarrierSeconds));
      anim.playAutomatically = false;
      anim.Sample(anims::RailCrossingUp, kBarrierSeconds);  // raised
      auto& crossing = parts.root->AddComponent<RailCrossing>();
      crossing.Distance = kBarrierDistance;
      crossing.Arm = *parts.root;
      if (rear) crossing.TrainRear = *rear;
      for (lark::GameObject* lampObj : {parts.lamp1, parts.lamp2}) {
        auto& light = lampObj->AddComponent<lark::Light>();
        light.type = lark::LightType::Point;
        light.color = {1.0f, 0.15f, 0.1f, 1.0f};
        light.intensity = 2.0f;
        light.range = 9.0f;
        light.SetEnabled(false);
        lampObj->AddComponent<LampGlow>();
      }
      crossing.RailLight1 = parts.lamp1->FindComponent<lark::Light>();
      crossing.RailLight2 = parts.lamp2->FindComponent<lark::Light>();
      if (way < 0) {
        auto& bell = parts.root->AddComponent<lark::AudioSource>();
        bell.clip = sounds::Get("CrossingBell");
        bell.loop = true;
        bell.spatialBlend = 1.0f;
        bell.minDistance = 10.0f;
        bell.maxDistance = 250.0f;
      }
      barriers.emplace_back(crossing);
    }
    // Two vehicles on the road, half a loop apart, one in each lane.
    // The lanes are given in world coordinates: their spline sits on the unmoved root.
    lark::TrackSpline& loop = RoadLoop(crossings, group.name + " Lanes", site, terrain);
    for (int k = 0; k < 2; ++k) {
      auto& car = Make("Road Vehicle " + std::to_string(k + 1), &group);
      auto& r = car.AddComponent<lark::MeshRenderer>();
      r.mesh = RoadVehicleMesh(static_cast<RoadVehicle>(v % 3), paints[v % 4]);
      r.SetMaterial(ScenicMaterial());
      ++v;
      auto& f = car.AddComponent<lark::SplineFollower>();
      f.SetSpline(&loop);
      f.PositionMode = lark::SplinePositionUnit::WorldUnits;
      f.SetAbsolutePosition(loop.length() * (0.15f + 0.5f * k));
      f.SetSpeed(kRoadVehicleSpeed);
      auto& c = car.AddComponent<CarRailCrossingController>();
      c.allCrossings = barriers;
      c.myWalker = f;
    }
  }
}

// -------------------------------------------------------------------------- signals

void BuildSignals(GameObject& root, const FarmLandTracks& tracks, TrainController& opposite) {
  const Layout& L = Layout::Get();
  auto& signals = Make("Signals", &root);
  const glm::vec4 red = Rgb(255, 40, 30), green = Rgb(40, 255, 110), amber = Rgb(255, 170, 20);
  auto place = [&](GameObject& s, lark::TrackSpline& spline, float along, float side) {
    glm::vec3 t = spline.TangentAtDistance(along);
    glm::vec3 p = spline.PointAtDistance(along) + LeftOf(t) * side;
    p.y -= kRailTop - 0.2f;
    s.transform.SetPosition(p);
    s.transform.SetEulerAngles({0, YawFacing(-t), 0});  // lamps towards the coming train
  };
  int n = 0;
  const float length = tracks.main.length();
  for (const StationSite& st : L.stations) {
    // Before each station on the main line: a two-lamp signal; before Lincoln a three-lamp one.
    float along = std::fmod(st.distance - 260.0f + length, length);
    const bool three = st.name == "Lincoln";
    std::vector<lark::GameObject*> lamps = AddSignal(signals, "Signal " + std::to_string(++n),
                                                     three ? std::vector{green, amber, red} : std::vector{green, red});
    GameObject& s = lamps.front()->transform.parent()->gameObject();
    place(s, tracks.main, along, 3.0f);
    if (three) {
      auto& sw = s.AddComponent<SignalSwitcherNew>();
      for (lark::GameObject* l : lamps) sw.Signals.emplace_back(*l);
      sw.GreenLight = *lamps[0];
      sw.RedLight = *lamps[2];
      lamps[1]->SetActiveFlag(false);
      lamps[2]->SetActiveFlag(false);
    } else {
      auto& sw = s.AddComponent<SignalSwitcher>();
      sw.SignalGreen = *lamps[0];
      sw.SignalRed = *lamps[1];
    }
  }
  // The opposite line's signal east of Denver watches the opposite train.
  {
    std::vector<lark::GameObject*> lamps = AddSignal(signals, "Signal " + std::to_string(++n), {green, red});
    GameObject& s = lamps.front()->transform.parent()->gameObject();
    float along = std::fmod(L.oppositeStart + 120.0f, tracks.opposite.length());
    place(s, tracks.opposite, along, 3.0f);
    auto& sw = s.AddComponent<SignalSwitcher>();
    sw.SignalGreen = *lamps[0];
    sw.SignalRed = *lamps[1];
    sw.Train = opposite.gameObject();
  }
  // A flashing warning where the branch rejoins the main line.
  {
    std::vector<lark::GameObject*> lamps = AddSignal(signals, "Branch Warning", {amber, amber}, true);
    GameObject& s = lamps.front()->transform.parent()->gameObject();
    place(s, tracks.branch, tracks.branch.length() - 120.0f, 3.0f);
    auto& sw = s.AddComponent<SignalSwitcherS12>();
    for (lark::GameObject* l : lamps) sw.Signals.emplace_back(*l);
  }
}

// -------------------------------------------------------------------- overhead line

void BuildOverheadLine(GameObject& root, const lark::Terrain& terrain, const FarmLandTracks& tracks,
                       TrainController& player) {
  auto& line = Make("Overhead Line", &root);
  auto& wires = line.AddComponent<ElectricalWireController>();
  wires.Train = player;
  const std::vector<Site> crossings = FindCrossings();
  // Masts outside the opposite track; the cantilever holds a contact wire over each track.
  std::vector<float> masts;
  for (float d = kWiresFrom; d <= kWiresTo; d += kMastSpacing) {
    glm::vec3 p = tracks.main.PointAtDistance(d);
    bool clear = std::none_of(crossings.begin(), crossings.end(), [&](const Site& s) {
      return glm::length(glm::vec2(p.x - s.mid.x, p.z - s.mid.z)) < 14.0f;
    });
    if (clear) masts.push_back(d);
  }
  constexpr float kContact = 5.5f;  // above the rail tops: where the pantographs reach
  for (std::size_t i = 0; i + 1 < masts.size(); ++i) {
    const float a = masts[i], b = masts[i + 1];
    const float mid = (a + b) * 0.5f;
    auto& span = Make("Span " + std::to_string(i + 1), &line);
    glm::vec3 centre = tracks.main.PointAtDistance(mid);
    span.transform.SetPosition({centre.x, 0.0f, centre.z});
    glm::vec3 t = tracks.main.TangentAtDistance(a);
    glm::vec3 right = -LeftOf(t);
    glm::vec3 foot = tracks.main.PointAtDistance(a) + right * kMastSide;
    foot.y = terrain.GroundY(foot) - 0.1f;
    auto& mast = Make("Mast", &span);
    mast.transform.SetPosition(foot);
    mast.transform.SetEulerAngles({0, YawFacing(right) - 90.0f, 0});  // +X reaches over the tracks
    auto& mr = mast.AddComponent<lark::MeshRenderer>();
    mr.mesh = CatenaryMastMesh(kMastSide, kRailTop + kContact - foot.y);
    mr.SetMaterial(ScenicMaterial());
    // The wires, kept at the engine's contact height by their positioner.
    auto& wire = Make("Wire", &span);
    wire.transform.SetPosition({centre.x, kRailTop, centre.z});
    std::vector<std::pair<glm::vec3, glm::vec3>> spans;
    for (float offset : {0.0f, kTrackSpacing}) {
      auto local = [&](float d) {
        glm::vec3 q = tracks.main.PointAtDistance(d) - LeftOf(tracks.main.TangentAtDistance(d)) * offset;
        return glm::vec3(q.x - centre.x, kContact + 0.015f, q.z - centre.z);
      };
      spans.push_back({local(a), local(b)});
    }
    auto& wr = wire.AddComponent<lark::MeshRenderer>();
    wr.mesh = CatenaryMesh(spans);
    wr.SetMaterial(ScenicMaterial());
    wr.castShadows = false;
    auto& positioner = wire.AddComponent<ElectricalWirePositioner>();
    positioner.Train = player;
    positioner.CurrentLevelOffset = kRailTop;
  }
}

}  // namespace farmland_lineside

void BuildFarmLandLineside(lark::GameObject& world, const lark::Terrain& terrain, const FarmLandTracks& tracks,
                           TrainController& player, TrainController& opposite, const DrivingInterface& ui) {
  using namespace farmland_lineside;
  auto& root = Make("Working Lineside", &world);
  BuildSwitching(tracks, player, ui);
  BuildCrane(root, terrain, tracks, player, ui);
  BuildCrossings(root, terrain, player);
  BuildSignals(root, tracks, opposite);
  BuildOverheadLine(root, terrain, tracks, player);
  opposite.gameObject().AddComponent<OppositeTrainController>().OppositeTrain = opposite;
}

}  // namespace larkspur::content
