/*
 * Builds the farm level in code from the plan that Layout holds: first the ground and scenery,
 * then the trains, the cameras and the driving interface. BuildFarmLand calls the helpers in a
 * fixed order, because later steps use what earlier ones return. The terrain supplies ground
 * heights to roads, fields, farms and lineside, and the splines from BuildTrack carry the turnouts
 * and the trains. Yard lamps gather under one shared object, so that they can be handed to the
 * interface together at the end. Repeated scenery such as bales, cattle, poles and crossbucks is
 * drawn as instances.
 */
#include "levels/FarmLand.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "cars/CarSets.h"
#include "consist/CarController.h"
#include "consist/CoupleController.h"
#include "core/Log.h"
#include "core/Runtime.h"
#include "foundation/SceneContract.h"
#include "interface/DrivingInterface.h"
#include "interface/GUIController.h"
#include "interface/WeatherEffects.h"
#include "levels/CrashRig.h"
#include "levels/FarmLandCameras.h"
#include "levels/FarmLandLayout.h"
#include "levels/FarmLandLineside.h"
#include "levels/FarmLandMissions.h"
#include "levels/LevelTrain.h"
#include "people/Drivers.h"
#include "people/Passengers.h"
#include "physics/TerrainCollider.h"
#include "props/FarmBuildings.h"
#include "props/Fences.h"
#include "props/Graffiti.h"
#include "props/HolidayDecorations.h"
#include "props/Lineside.h"
#include "props/ModelKit.h"
#include "props/SceneKit.h"
#include "props/Station.h"
#include "props/Trees.h"
#include "render/Atmosphere.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/MeshInstancer.h"
#include "render/MeshRenderer.h"
#include "render/Noise.h"
#include "render/Terrain.h"
#include "render/TrackExtrusion.h"
#include "roster/DoubleEngines.h"
#include "roster/Roster.h"
#include "roster/RosterRecords.h"
#include "roster/Tenders.h"
#include "roster/WheelSparks.h"
#include "sounds/SoundLibrary.h"
#include "spline/SplineConnection.h"
#include "spline/SplineFollower.h"
#include "spline/TrackSpline.h"
#include "train/SteamController.h"
#include "train/TrainController.h"
#include "train/TrainInfo.h"
#include "world/PerformanceManager.h"
#include "world/SceneLoader.h"

namespace larkspur::content {

namespace {

using namespace farmland;
using lark::GameObject;

constexpr int kDefaultEngine = 9;          // EMD SD70AC
// 481 samples leave 480 gaps, and 480 times 6.25 m spans a 3000 m terrain. Changing the count
// changes the spacing of both the drawn ground and the collider.
constexpr int kHeightmapResolution = 481;  // 6.25 m between samples
constexpr int kAlphamapResolution = 512;

// ------------------------------------------------------------------------- sky and sun

void BuildSkyAndSun(GameObject& world) {
  // The atmosphere is static state shared by the whole program, so it is reset before this level's
  // values are set. AddSunLight has to come after the reset, since it registers its light as the
  // atmosphere's sun.
  lark::Atmosphere::Reset();
  lark::Atmosphere::skybox = lark::Material::Sky(lark::SkyPreset::Day);
  lark::Atmosphere::fog = true;
  lark::Atmosphere::fogColor = {0.74f, 0.81f, 0.88f, 1.0f};
  lark::Atmosphere::fogStart = 450.0f;
  lark::Atmosphere::fogEnd = 1700.0f;
  lark::Atmosphere::skyAmbient = {0.56f, 0.63f, 0.74f, 1.0f};
  lark::Atmosphere::groundAmbient = {0.34f, 0.32f, 0.25f, 1.0f};
  lark::Atmosphere::ambientStrength = 1.0f;

  // High afternoon sun from the south-west, so trains heading east or north are lit in front.
  AddSunLight(world,
              {.eulerAngles = {-44.0f, -50.0f, 0.0f}, .color = {1.0f, 0.96f, 0.88f, 1.0f}, .shadowStrength = 0.7f});
}

// ------------------------------------------------------------------------------ ground

lark::Terrain& BuildTerrain(GameObject& world) {
  const Layout& L = Layout::Get();
  const int n = kHeightmapResolution;
  // A grid of n samples has n - 1 gaps, so the last sample lands exactly on the far edge. Dividing
  // by n would leave the terrain short of it.
  const float half = kTerrainSize * 0.5f, step = kTerrainSize / (n - 1);
  std::vector<float> h(static_cast<std::size_t>(n) * n);
  // The lowest and highest ground are tracked while sampling, because the heights have to be
  // stored as fractions of that span.
  float lo = 1e9f, hi = -1e9f;
  for (int z = 0; z < n; ++z) {
    for (int x = 0; x < n; ++x) {
      float v = L.GroundHeight(-half + x * step, -half + z * step);
      h[static_cast<std::size_t>(z) * n + x] = v;
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
  }
  // The span is kept at 1 m or more, so a perfectly flat layout does not divide by zero. With
  // heights from -2 to 6 the span is 8, and ground at 2 is stored as 0.5. The object sits at -2
  // and is 8 high, so 0.5 comes back as 2.
  const float range = std::max(1.0f, hi - lo);
  for (float& v : h) v = (v - lo) / range;

  auto& obj = Make("Terrain", &world);
  obj.tag = tags::Ground;
  obj.transform.SetLocalPosition({-half, lo, -half});
  auto& t = obj.AddComponent<lark::Terrain>();
  t.size = {kTerrainSize, range, kTerrainSize};
  t.SetResolution(n, kAlphamapResolution);
  // The collider must take the heights before the next line moves the vector away. Both get the
  // same samples and size, so the physical ground matches the drawn one.
  obj.AddComponent<lark::TerrainCollider>().SetHeights(n, t.size, h);  // what a derailed train lands on
  t.SetAllHeights(std::move(h));
  t.basemapDistance = 900.0f;
  t.castShadows = false;  // gentle hills: the ground only receives shadows
  // The order of the layers matters: the weights painted below are written by index, 0 for grass,
  // 1 for meadow, 2 for dirt and 3 for rock.
  t.layers = {
      {"Grass", lark::Texture::Noise("Grass", {0.30f, 0.42f, 0.17f, 1}, {0.44f, 0.56f, 0.24f, 1}, 12, 128, 41),
       glm::vec4(1), 9.0f},
      {"Meadow", lark::Texture::Noise("Meadow", {0.38f, 0.46f, 0.20f, 1}, {0.52f, 0.57f, 0.29f, 1}, 10, 128, 42),
       glm::vec4(1), 11.0f},
      {"Dirt", lark::Texture::Noise("Dirt", {0.36f, 0.29f, 0.21f, 1}, {0.52f, 0.43f, 0.32f, 1}, 14, 128, 43),
       glm::vec4(1), 7.0f},
      {"Rock", lark::Texture::Noise("Rock", {0.42f, 0.41f, 0.38f, 1}, {0.62f, 0.60f, 0.56f, 1}, 8, 128, 44),
       glm::vec4(1), 14.0f},
  };
  // Paint by hand: meadow in drifts, bare ground in the farmyards, along the track and on
  // the lake shore, rock where the hills are steep.
  const int a = kAlphamapResolution;
  for (int z = 0; z < a; ++z) {
    for (int x = 0; x < a; ++x) {
      // The half offset samples the middle of each alphamap cell rather than its corner. The
      // heights must already be set by now, as the rock weight reads the terrain's steepness at
      // this same point.
      float u = (x + 0.5f) / a, v = (z + 0.5f) / a;
      glm::vec2 p{-half + u * kTerrainSize, -half + v * kTerrainSize};
      float meadow = 0.8f * Smooth(0.55f, 0.7f, lark::Noise::Fractal(p / 160.0f, 3, 51));
      float dirt = 0.0f;
      // Of several sources of bare ground the strongest wins instead of their sum, so overlapping
      // yards, shore and track cannot push the weight ever higher. Pastures are left out and keep
      // their grass.
      for (const Yard& y : L.yards) {
        if (y.pasture) continue;
        float d = glm::length(p - y.centre);
        // The bounds are given from far to near, so the dirt grows towards the yard's centre and
        // is full inside 55% of the radius: a 40 m yard starts to fade in at 40 m and is full at
        // 22 m. The noise then breaks up the even tone.
        dirt = std::max(dirt, Smooth(y.radius, y.radius * 0.55f, d) * (0.6f + 0.4f * lark::Noise::Value(p / 6.0f, 52)));
      }
      float e = L.lake.Ellipse(p);
      dirt = std::max(dirt, Smooth(1.1f, 0.98f, e));
      float track = L.TrackDistance(p);
      dirt = std::max(dirt, Smooth(5.5f, 3.0f, track) * 0.8f);
      float rock = Smooth(22.0f, 30.0f, t.GetSteepness(u, v));
      float grass = std::max(0.0f, 1.0f - meadow);
      // Layers claim their share in turn: rock first, then dirt from what is left, then meadow and
      // grass split the remainder. With meadow 0.4, dirt 0.5 and rock 0.2 the weights are grass
      // 0.24, meadow 0.16, dirt 0.4 and rock 0.2, which add up to 1.
      float w[4] = {grass * (1 - dirt) * (1 - rock), meadow * (1 - dirt) * (1 - rock), dirt * (1 - rock), rock};
      float sum = w[0] + w[1] + w[2] + w[3];
      // Dividing by the sum keeps the four weights adding up to 1. Should the sum be zero, the
      // cell becomes pure grass.
      for (int k = 0; k < 4; ++k) t.SetAlphamap(x, z, k, sum > 0 ? w[k] / sum : (k == 0 ? 1.0f : 0.0f));
    }
  }
  t.MarkLayersChanged();
  return t;
}

// A flat ellipse in the ground plane, fanned from its centre.
lark::MeshPtr EllipseMesh(const Lake& lake, float scale, int segments) {
  // Vertex 0 is the centre and vertices 1 to `segments` are the rim. The points already hold the
  // lake's place in the world with a height of 0, so the object that shows the mesh needs to
  // supply only the water level.
  auto m = std::make_shared<lark::Mesh>("Lake");
  m->positions.push_back({lake.centre.x, 0, lake.centre.y});
  m->uvs.push_back({0.5f, 0.5f});
  float c = std::cos(lake.angle), s = std::sin(lake.angle);
  for (int i = 0; i < segments; ++i) {
    float a = 6.2831853f * i / segments;
    glm::vec2 l{std::cos(a) * lake.radii.x * scale, std::sin(a) * lake.radii.y * scale};
    // The point is first found on an ellipse lined up with the axes, then turned by the lake's
    // angle, then moved to its centre. Turning after the move would swing the lake round the
    // world's origin.
    glm::vec2 p = lake.centre + glm::vec2(l.x * c - l.y * s, l.x * s + l.y * c);
    m->positions.push_back({p.x, 0, p.y});
    m->uvs.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
  }
  for (int i = 0; i < segments; ++i) {
    // The remainder closes the fan: with 72 segments the last triangle joins rim vertex 72 back to
    // vertex 1.
    std::uint32_t a = 1 + i, b = 1 + (i + 1) % segments;
    // Anticlockwise seen from above (+Y): the centre, then the later point, then the earlier.
    m->indices.insert(m->indices.end(), {0u, b, a});
  }
  m->normals.assign(m->positions.size(), glm::vec3(0, 1, 0));
  m->MarkChanged();
  return m;
}

void BuildWater(GameObject& world) {
  const Layout& L = Layout::Get();
  // One mesh serves both surfaces. The scale of 1.1 carries the sheet 10% past the lake's own
  // radii, the distance at which the painted shore begins to fade in.
  auto mesh = EllipseMesh(L.lake, 1.1f, 72);
  auto day = lark::Material::Lit({0.24f, 0.40f, 0.46f, 0.88f}, "Water day");
  day->blend = lark::BlendMode::Transparent;
  day->specular = 0.9f;
  day->shininess = 90.0f;
  day->mainTexture = lark::Texture::Noise("Ripples", {0.85f, 0.9f, 0.95f, 1}, {1, 1, 1, 1}, 16, 128, 61);
  day->textureScale = {6, 6};
  auto night = lark::Material::Lit({0.05f, 0.08f, 0.14f, 0.92f}, "Water night");
  night->blend = lark::BlendMode::Transparent;
  night->specular = 1.0f;
  night->shininess = 120.0f;

  auto& waterDay = Make("Lake Water", &world);
  waterDay.tag = tags::WaterDay;
  waterDay.transform.SetLocalPosition({0, kWaterLevel, 0});
  auto& rd = waterDay.AddComponent<lark::MeshRenderer>();
  rd.mesh = mesh;
  rd.SetMaterial(day);
  rd.castShadows = false;
  // The night surface lies at exactly the same height as the day one, so only one of the two
  // renderers should be on at a time. With both on, they would compete for the same pixels.
  auto& waterNight = Make("Lake Water Night", &world);
  waterNight.tag = tags::WaterNight;
  waterNight.transform.SetLocalPosition({0, kWaterLevel, 0});
  auto& rn = waterNight.AddComponent<lark::MeshRenderer>();
  rn.mesh = mesh;
  rn.SetMaterial(night);
  rn.castShadows = false;
  // By day only the day surface shows. The night one stays an active object (so that the
  // interface finds it by its tag) with its renderer switched off.
  rn.SetEnabled(false);
}

// ------------------------------------------------------------------------------ tracks

lark::TrackSpline& BuildTrack(GameObject& parent, const TrackLine& line, float drop) {
  auto& obj = Make(line.name, &parent);
  auto& spline = obj.AddComponent<lark::TrackSpline>();
  // points and pointNames are parallel lists, so each point needs a name at the same index.
  for (std::size_t i = 0; i < line.points.size(); ++i) spline.AddPoint(line.points[i], line.pointNames[i]);
  spline.SetClosed(line.closed);

  // The drawn track follows the spline itself, sampled every 2 m.
  std::vector<glm::vec3> pts;
  const float length = spline.length();
  // Rounding up keeps the steps at 2 m or less, except on a track so short that the minimum of two
  // pieces applies. A length of 101 m gives 51 steps of about 1.98 m.
  const int n = std::max(2, static_cast<int>(std::ceil(length / 2.0f)));
  // An open line takes one sample more, to include its end. On a closed line that sample would
  // fall on the first point again and leave a piece of no length at the seam.
  for (int i = 0; i < (line.closed ? n : n + 1); ++i) pts.push_back(spline.PointAtDistance(length * i / n));
  auto& drawn = Make("Track", &obj);
  // A branch lies a little lower so that where it shares the ground with the main line at the
  // turnouts, the main line's ballast stays on top.
  drawn.transform.SetLocalPosition({0, -drop, 0});
  auto& track = drawn.AddComponent<lark::TrackExtrusion>();
  track.SetPath(lark::MeshBuilder::FramesFromPoints(pts, line.closed), line.closed);
  return spline;
}

// Ties a point of one spline to a point of another. The object is placed at the first point, which
// is just a location for it; the link itself is held by the component.
void BuildConnection(GameObject& parent, const std::string& name, lark::SplinePoint& a, lark::SplinePoint& b) {
  auto& obj = Make(name, &parent);
  obj.transform.SetLocalPosition(a.position());
  auto& c = obj.AddComponent<lark::SplineConnection>();
  c.Add(a);
  c.Add(b);
}

// ------------------------------------------------------------------------------- roads

void BuildRoads(GameObject& world, const lark::Terrain& terrain) {
  const Layout& L = Layout::Get();
  auto& roads = Make("Roads", &world);
  std::vector<lark::CombineInstance> parts;
  std::vector<glm::mat4> signs;
  for (const Road& road : L.roads) {
    // Points every 3 m, on the ground, raised to the rails where the road crosses the line.
    std::vector<glm::vec3> pts;
    // Each stretch adds its start but not its end, because the next stretch starts there; the very
    // last point is added after the loop. This avoids doubled points at the bends, which would
    // give the extrusion pieces of no length. The path must hold at least one point.
    for (std::size_t i = 0; i + 1 < road.path.size(); ++i) {
      glm::vec2 a = road.path[i], b = road.path[i + 1];
      // The division rounds down, so pieces come out at 3 m or a little more: 10 m becomes three
      // pieces of 3.33 m. Stretches under 3 m stay whole.
      int n = std::max(1, static_cast<int>(glm::length(b - a) / 3.0f));
      for (int k = 0; k < n; ++k) {
        glm::vec2 p = glm::mix(a, b, static_cast<float>(k) / n);
        pts.push_back({p.x, 0, p.y});
      }
    }
    pts.push_back({road.path.back().x, 0, road.path.back().y});
    std::vector<float> trackDistance(pts.size());
    for (std::size_t i = 0; i < pts.size(); ++i) {
      glm::vec2 p{pts[i].x, pts[i].z};
      // The distances are kept as well as used here, since the search for crossings further down
      // reads them again for the same points.
      float d = L.TrackDistance(p);
      trackDistance[i] = d;
      float ground = terrain.GroundY(pts[i]) + 0.15f;
      // This is a lowest allowed height, not an offset from the ground. Within 3.2 m of the track
      // it is 3 cm below the rail tops, and it eases down to 0.15 by 18 m. Taking the larger of
      // the two heights gives a ramp up to the rails and leaves higher ground alone.
      float crossing = glm::mix(kRailTop - 0.03f, 0.15f, Smooth(3.2f, 18.0f, d));
      pts[i].y = std::max(ground, crossing);
    }
    auto frames = lark::MeshBuilder::FramesFromPoints(pts, false);
    const float hw = road.width * 0.5f;
    const glm::vec4 surface = road.paved ? glm::vec4(0.30f, 0.30f, 0.31f, 1) : glm::vec4(0.62f, 0.55f, 0.44f, 1);
    const glm::vec4 shoulder = road.paved ? glm::vec4(0.56f, 0.52f, 0.44f, 1) : glm::vec4(0.55f, 0.50f, 0.40f, 1);
    std::vector<lark::Profile> profiles;
    // Each profile is a line across the road, with x measured from the middle. The shoulders share
    // the surface's edge points and slope 5 cm down over 1 m, so no gap opens between them.
    profiles.push_back({{{-hw, 0}, {hw, 0}}, false, surface});
    profiles.push_back({{{-hw - 1.0f, -0.05f}, {-hw, 0}}, false, shoulder});
    profiles.push_back({{{hw, 0}, {hw + 1.0f, -0.05f}}, false, shoulder});
    if (road.paved) {
      // Edge lines and the centre line float 2 cm above the surface, so that they do not flicker
      // against it.
      profiles.push_back({{{-hw + 0.25f, 0.02f}, {-hw + 0.4f, 0.02f}}, false, {0.85f, 0.85f, 0.82f, 1}});
      profiles.push_back({{{hw - 0.4f, 0.02f}, {hw - 0.25f, 0.02f}}, false, {0.85f, 0.85f, 0.82f, 1}});
      profiles.push_back({{{-0.12f, 0.02f}, {0.12f, 0.02f}}, false, {0.86f, 0.70f, 0.16f, 1}});
    }
    lark::ExtrudeOptions opt;
    opt.uPerUnit = 0.25f;
    opt.vPerUnit = 0.1f;
    parts.push_back({lark::MeshBuilder::Extrude(profiles, frames, opt, false), glm::mat4(1.0f), -1, glm::vec4(1.0f)});

    // Crossbucks on both sides of the line at each crossing, facing the oncoming traffic.
    for (std::size_t i = 1; i + 1 < pts.size(); ++i) {
      // A crossing is where the distance to the track stops falling, within 2.5 m of it. The
      // comparison is strict on one side only, so of two equal neighbours just the first counts.
      // The road's two end points are not tested.
      if (!(trackDistance[i] < trackDistance[i - 1] && trackDistance[i] <= trackDistance[i + 1] &&
            trackDistance[i] < 2.5f))
        continue;
      // The middle of the crossing: halfway across the double track.
      std::size_t first = i, last = i;
      while (first > 0 && trackDistance[first - 1] < 3.0f) --first;
      while (last + 1 < pts.size() && trackDistance[last + 1] < 3.0f) ++last;
      glm::vec3 mid = (pts[first] + pts[last]) * 0.5f;
      glm::vec3 dir = glm::normalize(glm::vec3(pts[last].x - pts[first].x, 0, pts[last].z - pts[first].z));
      // Half the crossing's length plus a margin: for a crossing 8 m long the sign stands 8.5 m
      // before its middle.
      float reach = glm::length(glm::vec3(pts[last] - pts[first])) * 0.5f + 4.5f;
      for (float way : {-1.0f, 1.0f}) {
        // Traffic coming along `way * dir` sees the sign on its right before the line.
        glm::vec3 travel = dir * way;
        // The cross product of the direction of travel and up points to the driver's right:
        // travelling along +X gives +Z. The sign stands 1.4 m beyond the paved edge, which is on
        // the shoulder's outer side. Its height is then read from the terrain, not from the raised
        // road.
        glm::vec3 at = mid - travel * reach + glm::cross(travel, glm::vec3(0, 1, 0)) * (hw + 1.4f);
        at.y = terrain.GroundY(at);
        // This turns the sign's +Z back against the traffic: for travel along +X the yaw is -90
        // degrees, which points +Z to -X.
        float yaw = std::atan2(-travel.x, -travel.z);
        signs.push_back(glm::rotate(glm::translate(glm::mat4(1.0f), at), yaw, glm::vec3(0, 1, 0)));
      }
      // The search resumes past the whole crossing. Otherwise the second track of the pair could
      // count as another crossing and get its own signs.
      i = last;
    }
  }
  auto& mesh = Make("Road Surface", &roads);
  auto& r = mesh.AddComponent<lark::MeshRenderer>();
  // The roads become one mesh, and its colours come from the profiles. The material therefore
  // stays white, and its texture only varies the brightness.
  r.mesh = lark::MeshBuilder::Combine(parts, true, "Roads");
  auto mat = lark::Material::Lit(glm::vec4(1.0f), "Road");
  mat->mainTexture = lark::Texture::Noise("Asphalt", {0.82f, 0.82f, 0.82f, 1}, {1, 1, 1, 1}, 20, 128, 71);
  mat->specular = 0.05f;
  r.SetMaterial(mat);
  r.castShadows = false;
  auto& crossbucks = Make("Crossbucks", &roads);
  auto& inst = crossbucks.AddComponent<lark::MeshInstancer>();
  inst.mesh = CrossbuckMesh();
  inst.material = ScenicMaterial();
  inst.Set(std::move(signs));
}

// ------------------------------------------------------------------------------ fields

void BuildFields(GameObject& world, const lark::Terrain& terrain) {
  const Layout& L = Layout::Get();
  auto& root = Make("Fields", &world);
  root.tag = tags::Ground;
  // Fields are drawn in tiles of 750 m so that those out of view are skipped.
  constexpr int kTiles = 4;
  const float tile = kTerrainSize / kTiles;
  // Crops in rows and plain crops need different textures, so each tile has up to two meshes. They
  // are made on first use, and entries that stay null are skipped at the end.
  std::vector<lark::MeshPtr> rows(kTiles * kTiles), plain(kTiles * kTiles);
  auto meshFor = [&](std::vector<lark::MeshPtr>& set, glm::vec2 c) -> lark::Mesh& {
    // A field goes whole into the tile that holds its centre, even where it reaches over the
    // border. With a 3000 m terrain, a centre at x = 100 gives 1600 / 750, so tile 2. The clamp
    // keeps centres on or past the outer edge within the array.
    int tx = std::clamp(static_cast<int>((c.x + kTerrainSize * 0.5f) / tile), 0, kTiles - 1);
    int tz = std::clamp(static_cast<int>((c.y + kTerrainSize * 0.5f) / tile), 0, kTiles - 1);
    auto& m = set[tz * kTiles + tx];
    if (!m) m = std::make_shared<lark::Mesh>("Fields");
    return *m;
  };
  std::uint32_t seed = 5;
  for (const Field& f : L.fields) {
    const bool hasRows =
        f.crop == Crop::Corn || f.crop == Crop::Soybeans || f.crop == Crop::Ploughed || f.crop == Crop::Stubble;
    lark::Mesh& m = meshFor(hasRows ? rows : plain, f.centre);
    // The seed moves on by one per field, so the tints are the same on every build but depend on
    // the order of the fields. Alpha is put back to 1 afterwards, because the multiplication
    // scales it too.
    glm::vec4 colour = CropColour(f.crop) * (0.92f + 0.16f * lark::Noise::Hash(static_cast<int>(seed++), 3));
    colour.w = 1.0f;
    // The grid is fine enough for the crop to follow the hills, with cells of at most 8 m. A field
    // 100 m wide gets 13 cells of about 7.7 m.
    const int nx = std::max(2, static_cast<int>(std::ceil(f.halfSize.x * 2 / 8.0f)));
    const int nz = std::max(2, static_cast<int>(std::ceil(f.halfSize.y * 2 / 8.0f)));
    // Maps fractions from 0 to 1 across the field to a point 0.2 m above the ground. Both the top
    // and the skirt use it, so their edges meet exactly.
    auto at = [&](float fx, float fz) {
      glm::vec3 p{f.centre.x + f.halfSize.x * (fx * 2 - 1), 0, f.centre.y + f.halfSize.y * (fz * 2 - 1)};
      p.y = terrain.GroundY(p) + 0.2f;
      return p;
    };
    // Coordinates come from world position, so the texture keeps its scale whatever the field's
    // size. It repeats every 6 m and holds eight stripes, which puts the rows 0.75 m apart.
    auto uv = [&](const glm::vec3& p) {
      // Rows run along the field's long side: the texture's stripes go across u.
      return f.rowsAlongX ? glm::vec2(p.z / 6.0f, p.x / 6.0f) : glm::vec2(p.x / 6.0f, p.z / 6.0f);
    };
    // Several fields may share this mesh, so indices must start from the vertices already in it.
    // The vertex at column i of row j is base + j * (nx + 1) + i: with nx = 13, column 3 of row 2
    // is base + 31.
    const std::uint32_t base = static_cast<std::uint32_t>(m.positions.size());
    for (int j = 0; j <= nz; ++j) {
      for (int i = 0; i <= nx; ++i) {
        glm::vec3 p = at(static_cast<float>(i) / nx, static_cast<float>(j) / nz);
        m.positions.push_back(p);
        m.uvs.push_back(uv(p));
        // Patches of thinner and lusher growth across the field.
        float k = 0.88f + 0.2f * lark::Noise::Fractal(glm::vec2(p.x, p.z) / 30.0f, 2, 83);
        m.colors.push_back(glm::vec4(glm::vec3(colour) * k, 1.0f));
      }
    }
    for (int j = 0; j < nz; ++j) {
      for (int i = 0; i < nx; ++i) {
        std::uint32_t a = base + j * (nx + 1) + i, b = a + 1, c = a + nx + 1, d = c + 1;
        // Columns run +X, rows +Z: (a, c, b) is anticlockwise seen from above.
        m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
      }
    }
    // A skirt round the edge hides the gap to the ground.
    std::vector<glm::vec3> edge;
    // The four loops walk once round the field, and each leaves its last corner to the next loop.
    // The ring thus has 2 * (nx + nz) points without repeats, and the remainder below joins the
    // last to the first. Reversing the walk would turn the skirt inside out.
    for (int i = 0; i < nx; ++i) edge.push_back(at(static_cast<float>(i) / nx, 0));
    for (int j = 0; j < nz; ++j) edge.push_back(at(1, static_cast<float>(j) / nz));
    for (int i = nx; i > 0; --i) edge.push_back(at(static_cast<float>(i) / nx, 1));
    for (int j = nz; j > 0; --j) edge.push_back(at(0, static_cast<float>(j) / nz));
    const glm::vec4 side = colour * glm::vec4(0.8f, 0.8f, 0.8f, 1.0f);
    for (std::size_t k = 0; k < edge.size(); ++k) {
      glm::vec3 p = edge[k], q = edge[(k + 1) % edge.size()];
      std::uint32_t s = static_cast<std::uint32_t>(m.positions.size());
      // The skirt has its own vertices instead of reusing the top's, so it can be darker and does
      // not bend the normals at the crop's edge. The top is 0.2 m above ground, so a drop of 0.7 m
      // ends 0.5 m below it.
      for (glm::vec3 v : {p, q, q - glm::vec3(0, 0.7f, 0), p - glm::vec3(0, 0.7f, 0)}) {
        m.positions.push_back(v);
        m.uvs.push_back(uv(v));
        m.colors.push_back(side);
      }
      // The edge runs clockwise seen from above (east along the north side first): p, q, q'
      // is anticlockwise seen from outside.
      m.indices.insert(m.indices.end(), {s, s + 1, s + 2, s, s + 2, s + 3});
    }
  }
  // Makes a grey pattern that darkens the field's vertex colour, from 0.70 between the rows up to
  // about 1 on them. The stripes complete eight whole waves across the texture, so they join up
  // where it repeats.
  auto rowTexture = lark::Texture::Generate("Crop rows", 64, 64, [](float u, float v) {
    float stripe = 0.5f + 0.5f * std::cos(u * 6.2831853f * 8.0f);
    float grain = lark::Noise::Value(glm::vec2(u * 64.0f, v * 16.0f), 81, 64);
    float k = 0.70f + 0.22f * stripe + 0.08f * grain;
    return glm::vec4(k, k, k, 1.0f);
  });
  auto rowMaterial = lark::Material::Lit(glm::vec4(1.0f), "Crop rows");
  rowMaterial->mainTexture = rowTexture;
  rowMaterial->specular = 0.03f;
  auto plainMaterial = lark::Material::Lit(glm::vec4(1.0f), "Crops");
  plainMaterial->mainTexture = lark::Texture::Noise("Crop", {0.84f, 0.84f, 0.84f, 1}, {1, 1, 1, 1}, 14, 128, 82);
  plainMaterial->specular = 0.03f;
  int index = 0;
  for (auto* set : {&rows, &plain}) {
    for (auto& m : *set) {
      if (!m) continue;
      // Normals wait until here because a tile's mesh is complete only once every field has been
      // added.
      m->RecalculateNormals();
      auto& obj = Make("Fields " + std::to_string(++index), &root);
      auto& r = obj.AddComponent<lark::MeshRenderer>();
      r.mesh = m;
      r.SetMaterial(set == &rows ? rowMaterial : plainMaterial);
      r.castShadows = false;
    }
  }
}

// ------------------------------------------------------------------- farms and animals

FarmBuilding KindOf(BuildingKind k) {
  // There is no default case, so a compiler can warn when a new kind is left out. The return after
  // the switch covers values outside the enumeration.
  switch (k) {
    case BuildingKind::Farmhouse: return FarmBuilding::Farmhouse;
    case BuildingKind::Barn: return FarmBuilding::Barn;
    case BuildingKind::Silo: return FarmBuilding::Silo;
    case BuildingKind::GrainBin: return FarmBuilding::GrainBin;
    case BuildingKind::MachineShed: return FarmBuilding::MachineShed;
    case BuildingKind::GrainElevator: return FarmBuilding::GrainElevator;
    case BuildingKind::Windmill: return FarmBuilding::Windmill;
  }
  return FarmBuilding::Barn;
}

void BuildFarms(GameObject& world, const lark::Terrain& terrain, GameObject& nightLights) {
  const Layout& L = Layout::Get();
  auto& farms = Make("Farms", &world);
  for (const Building& b : L.buildings) {
    glm::vec3 at{b.position.x, 0, b.position.y};
    // Buildings sink 5 cm into the ground, which hides small gaps under their base where the
    // terrain is uneven.
    at.y = terrain.GroundY(at) - 0.05f;
    AddFarmBuilding(farms, KindOf(b.kind), at, b.yaw, b.scale);
  }
  auto ground = [&terrain](float x, float z) { return terrain.GroundY({x, 0, z}); };
  int n = 0;
  for (const FencePath& f : L.fences) AddFence(farms, "Paddock Fence " + std::to_string(++n), f.path, f.closed, ground);

  std::vector<glm::mat4> bales, cattle;
  std::uint32_t k = 0;
  for (const glm::vec3& b : L.hayBales) {
    glm::vec3 at{b.x, terrain.GroundY(b) - 0.05f, b.z};
    // The turn comes from a hash of the bale's index, so the bales look scattered yet lie the same
    // way on every build.
    bales.push_back(glm::rotate(glm::translate(glm::mat4(1.0f), at), lark::Noise::Hash(static_cast<int>(k++), 9) * 3.0f,
                                glm::vec3(0, 1, 0)));
  }
  // cattle and cattleYaw are read by the same index, so the layout has to keep the two lists
  // equally long.
  for (std::size_t i = 0; i < L.cattle.size(); ++i) {
    glm::vec3 at{L.cattle[i].x, terrain.GroundY(L.cattle[i]), L.cattle[i].z};
    cattle.push_back(glm::rotate(glm::translate(glm::mat4(1.0f), at), L.cattleYaw[i], glm::vec3(0, 1, 0)));
  }
  auto& baleObj = Make("Hay Bales", &farms);
  auto& bi = baleObj.AddComponent<lark::MeshInstancer>();
  bi.mesh = HayBaleMesh();
  bi.material = ScenicMaterial();
  bi.Set(std::move(bales));
  auto& herd = Make("Cattle", &farms);
  auto& ci = herd.AddComponent<lark::MeshInstancer>();
  ci.mesh = CattleMesh();
  ci.material = ScenicMaterial();
  ci.Set(std::move(cattle));

  // Yard lamps: a pole with a lamp, and the night light under it.
  ModelKit poles;
  for (const glm::vec3& l : L.nightLamps) {
    // The pole stands 6 m to the +X side of the lamp's spot and its arm reaches back 1.2 m, so the
    // light hangs 4.8 m from that spot. The ground is read at the pole's own place, not at the
    // spot.
    glm::vec3 at{l.x + 6.0f, terrain.GroundY({l.x + 6.0f, 0, l.z}), l.z};
    poles.Cylinder(at + glm::vec3(0, 4.5f, 0), 0.12f, 9.0f, Rgb(110, 90, 70), 8);
    poles.Box(at + glm::vec3(-0.6f, 8.8f, 0), {1.4f, 0.1f, 0.1f}, Rgb(80, 80, 84));
    poles.Box(at + glm::vec3(-1.2f, 8.65f, 0), {0.5f, 0.2f, 0.4f}, Rgb(80, 80, 84));
    // The number comes from the element's address within the vector, which works only while the
    // loop variable is a reference. A copy would give a meaningless number.
    auto& lamp = Make("Yard Lamp " + std::to_string(&l - L.nightLamps.data() + 1), &nightLights);
    lamp.transform.SetLocalPosition(at + glm::vec3(-1.2f, 8.4f, 0));
    // A spot light shines along its forward axis, -Z. Turning it by -90 degrees about X points it
    // straight down.
    lamp.transform.SetLocalEulerAngles({-90.0f, 0, 0});
    auto& light = lamp.AddComponent<lark::Light>();
    light.type = lark::LightType::Spot;
    light.color = {1.0f, 0.82f, 0.55f, 1.0f};
    light.intensity = 2.5f;
    light.range = 30.0f;
    light.spotAngle = 110.0f;
    // The lamp object itself starts inactive, so the search for lights in BuildFarmLand has to
    // include inactive ones. The poles are one separate mesh under the farms and stay visible by
    // day.
    lamp.SetActiveFlag(false);
  }
  auto& poleObj = Make("Yard Lamp Poles", &farms);
  auto& pr = poleObj.AddComponent<lark::MeshRenderer>();
  pr.mesh = poles.Build("Yard lamp poles");
  pr.SetMaterial(ScenicMaterial());
}

void BuildLineside(GameObject& world, const lark::Terrain& terrain) {
  const Layout& L = Layout::Get();
  auto& root = Make("Lineside", &world);
  auto ground = [&terrain](float x, float z) { return terrain.GroundY({x, 0, z}); };
  // Starts from the default fence style and changes it to three thin wires on posts 4 m apart.
  FenceStyle wire;
  wire.postSpacing = 4.0f;
  wire.postHeight = 1.2f;
  wire.rails = 3;
  wire.postColour = {0.46f, 0.40f, 0.32f, 1};
  wire.railColour = {0.30f, 0.30f, 0.30f, 1};
  wire.railThickness = 0.025f;
  int n = 0;
  for (const FencePath& f : L.linesideFences)
    AddFence(root, "Lineside Fence " + std::to_string(++n), f.path, f.closed, ground, wire);

  // Telegraph poles and their wires.
  std::vector<glm::mat4> poles;
  ModelKit wires;
  const glm::vec4 wireColour{0.18f, 0.18f, 0.18f, 1};
  for (std::size_t i = 0; i < L.telegraphPoles.size(); ++i) {
    const Pole& p = L.telegraphPoles[i];
    glm::vec3 at{p.position.x, terrain.GroundY(p.position) - 0.2f, p.position.z};
    poles.push_back(glm::rotate(glm::translate(glm::mat4(1.0f), at), p.yaw, glm::vec3(0, 1, 0)));
  }
  for (std::size_t i = 0; i < poles.size(); ++i) {
    const glm::mat4& a = poles[i];
    // Each pole is wired to the next, and the last to the first, as for a ring. Pairs more than 80
    // m apart are skipped, which leaves breaks in the line without the layout having to mark them.
    const glm::mat4& b = poles[(i + 1) % poles.size()];
    if (glm::length(glm::vec3(b[3]) - glm::vec3(a[3])) > 80.0f) continue;
    for (int k = 0; k < 4; ++k) {
      // Each insulator's local position goes through its pole's matrix, so wire k joins the same
      // insulator on both poles even when they are turned differently.
      glm::vec3 pa = glm::vec3(a * glm::vec4(TelegraphInsulators()[k], 1.0f));
      glm::vec3 pb = glm::vec3(b * glm::vec4(TelegraphInsulators()[k], 1.0f));
      glm::vec3 d = pb - pa;
      float len = glm::length(d);
      // The box is long in X. Pitch is applied first to tilt it, then yaw to swing it round. For a
      // wire running towards -Z, yaw is 90 degrees, which turns +X to -Z. The wires are straight,
      // with no sag.
      float yaw = std::atan2(-d.z, d.x), pitch = std::asin(d.y / len);
      wires.Box((pa + pb) * 0.5f, {len, 0.025f, 0.025f}, wireColour,
                glm::angleAxis(yaw, glm::vec3(0, 1, 0)) * glm::angleAxis(pitch, glm::vec3(0, 0, 1)));
    }
  }
  auto& poleObj = Make("Telegraph Poles", &root);
  auto& inst = poleObj.AddComponent<lark::MeshInstancer>();
  inst.mesh = TelegraphPoleMesh();
  inst.material = ScenicMaterial();
  // The matrices are moved out only now, because the wires above are measured from them.
  inst.Set(std::move(poles));
  auto& wireObj = Make("Telegraph Wires", &root);
  auto& wr = wireObj.AddComponent<lark::MeshRenderer>();
  wr.mesh = wires.Build("Telegraph wires");
  wr.SetMaterial(ScenicMaterial());
  wr.castShadows = false;
}

void BuildTrees(GameObject& world) {
  const Layout& L = Layout::Get();
  auto& woods = Make("Trees", &world);
  std::vector<TreePlacement> lists[3];
  // The kind's numeric value picks the list, so its values must stay 0, 1 and 2 in the order
  // broadleaf, conifer, poplar used below.
  for (const TreeSpot& t : L.trees) lists[static_cast<int>(t.kind)].push_back({t.position, t.scale, t.yaw, t.shade});
  AddTrees(woods, "Broadleaf Trees", TreeStyle::Broadleaf, lists[0]);
  AddTrees(woods, "Conifers", TreeStyle::Conifer, lists[1]);
  AddTrees(woods, "Poplars", TreeStyle::Poplar, lists[2]);
}

// ---------------------------------------------------------------------------- stations

// Yaw (degrees) that turns an object's +X towards `dir` in the ground plane.
float YawForX(const glm::vec3& dir) { return glm::degrees(std::atan2(-dir.z, dir.x)); }
// Yaw (degrees) that turns an object's forward (-Z) towards `dir`.
float YawForForward(const glm::vec3& dir) { return glm::degrees(std::atan2(-dir.x, -dir.z)); }

void BuildStations(GameObject& world) {
  const Layout& L = Layout::Get();
  auto& stations = Make("Stations", &world);
  for (const StationSite& st : L.stations) {
    auto& root = Make(st.name + " Station", &stations);
    // Main line platform on the inside, the opposite line's platform outside.
    for (int side = 0; side < 2; ++side) {
      const bool main = side == 0;
      // `away` points from the tracks onto the platform, so one set of formulas serves both sides.
      // The opposite platform adds the track spacing, because distances are measured from the main
      // line.
      const glm::vec3 away = main ? st.inside : -st.inside;
      const float fromMain = main ? kPlatformEdge : kTrackSpacing + kPlatformEdge;
      PlatformStyle style;
      style.length = kPlatformLength;
      style.width = kPlatformWidth;
      style.height = kPlatformHeight;
      style.depot = main;
      PlatformParts parts = AddPlatform(root, main ? "Platform 1" : "Platform 2", style);
      parts.root->transform.SetPosition(st.centre + away * fromMain);
      // The platform's own +X points away from the rails, so its edge faces the track on either
      // side.
      parts.root->transform.SetEulerAngles({0, YawForX(away), 0});
      if (main) AddHolidayDecorations(*parts.root, style);

      // Where the trains stop: a trigger beside each track at the middle of the platform.
      auto& trigger = Make(main ? "Station Trigger" : "Station Trigger Opposite", &root);
      trigger.tag = main ? tags::StationSpawnTrigger : tags::StationSpawnTriggerOpposite;
      // The main trigger is 2.5 m from its track's centre, while the opposite one lies at the edge
      // of the outer platform.
      trigger.transform.SetPosition(st.centre + away * (main ? 2.5f : kTrackSpacing + kPlatformEdge));

      // Spawn points near the platform edge, facing along it with the way off the platform on
      // their left (alighting passengers turn left after a few steps).
      for (int k = -1; k <= 1; ++k) {
        // k runs from -1 to 1, giving spawn points 1 to 3 at -35, 0 and +35 m along the platform.
        // Each is placed in world space after the platform has its final place, 1.3 m in from the
        // edge and at platform height.
        auto& sp = Make("Spawn Point " + std::to_string(k + 2), parts.root);
        sp.tag = tags::SpawnPoint;
        sp.transform.SetPosition(st.centre + away * (fromMain + 1.3f) + st.along * (35.0f * k) +
                                 glm::vec3(0, kPlatformHeight, 0));
        // With `away` along +X the forward direction is +Z and the yaw 180 degrees. Left of that
        // is +X, the way off the platform.
        sp.transform.SetEulerAngles({0, YawForForward({-away.z, 0.0f, away.x}), 0});
        if (main) people::AddPassengerSpawn(sp, k == 1);
      }
      people::AddPlatformWalkway(*parts.root, {kPlatformWidth, kPlatformLength, kPlatformHeight});
      // Station index times two, plus one for the outer side, gives each platform a different
      // number: the third station has 4 and 5. As with the lamps, the index is taken from the
      // address, so the loop must run by reference.
      people::AddPlatformCrowd(*parts.root, {kPlatformWidth, kPlatformLength, kPlatformHeight}, main ? 12 : 5,
                               static_cast<std::uint32_t>(&st - L.stations.data()) * 2u + (main ? 0u : 1u));
    }
  }
}

}  // namespace

// Runs the whole build. The order matters: terrain before what stands on it, splines before
// turnouts and trains, and the player before the cameras and the interface.
void BuildFarmLand(lark::Scene& scene) {
  const Layout& L = Layout::Get();
  auto& world = Make("World");
  BuildSkyAndSun(world);
  lark::Terrain& terrain = BuildTerrain(world);
  BuildWater(world);
  // This parent is made early because BuildFarms hangs the yard lamps on it, and it is searched
  // again for the interface below.
  auto& nightLights = Make("Night Lights", &world);

  auto& tracks = Make("Tracks");
  lark::TrackSpline& mainLine = BuildTrack(tracks, L.main, 0.0f);
  lark::TrackSpline& oppositeLine = BuildTrack(tracks, L.opposite, 0.0f);
  lark::TrackSpline& branch = BuildTrack(tracks, L.branch, 0.03f);
  // The branch leaves the main line at its first point and rejoins it at its last, so the layout's
  // branch must run in that direction.
  BuildConnection(tracks, "Branch Turnout", mainLine.Point(L.branchOutPoint), branch.Point(0));
  BuildConnection(tracks, "Branch Junction", mainLine.Point(L.branchInPoint), branch.Point(branch.pointCount() - 1));

  BuildRoads(world, terrain);
  BuildFields(world, terrain);
  BuildFarms(world, terrain, nightLights);
  BuildLineside(world, terrain);
  BuildTrees(world);
  BuildStations(world);

  auto& trains = Make("Trains");
  // Both trains hold the address of a spline made above, so the track objects must exist first.
  TrainController& player = BuildLevelTrain(trains, {.name = "Train",
                                                     .spline = &mainLine,
                                                     .position = L.playerStart,
                                                     .engine = kDefaultEngine,
                                                     .tenderGap = kTenderGap,
                                                     .level = "FarmLand"});
  TrainController& other = BuildLevelTrain(trains, {.name = "Opposite Train",
                                                    .spline = &oppositeLine,
                                                    .position = L.oppositeStart,
                                                    .speed = 10.0f,
                                                    .opposite = true,
                                                    .engine = kDefaultEngine,
                                                    .tenderGap = kTenderGap,
                                                    .level = "FarmLand"});
  // The opposite train's double-engine controller is linked to the player's, which is possible
  // only once both trains are built.
  other.MyDoubleEngineController->MasterDoubleEngineController = player.MyDoubleEngineController;
  AddGraffitiController(trains, player);

  auto& loader = Make("SceneLoader");
  loader.tag = tags::SceneLoader;
  loader.AddComponent<SceneLoader>();
  Make("PerformanceManager").AddComponent<PerformanceManager>();

  CameraController& cameras = BuildCameraRig(player);

  // The driving interface, last: it finds the sun, the water and the camera made above.
  DrivingInterfaceOptions options;
  // Without the Include option the search would skip the yard lamps, which are all switched off at
  // this point, and the interface would have no lamps to control.
  for (lark::Light* l : nightLights.FindAllInTree<lark::Light>(lark::Inactive::Include))
    options.spotLights.emplace_back(l);
  options.cameraController = cameras;
  DrivingInterface ui = AddDrivingInterface(scene, player, options);
  // Cameras and interface need each other. The rig is built first and given to the interface
  // through the options, then linked back once the interface exists.
  WireCameraRig(cameras, ui);
  BuildFarmLandLineside(world, terrain, {mainLine, oppositeLine, branch}, player, other, ui);
  // The crash panel hangs under the interface's root, so this has to wait until the interface is
  // built.
  AddCouplerAndCrash(player, *ui.root);  // a derailed train tumbles onto the terrain
  AddFarmLandMissions(scene, player, ui);
}

}  // namespace larkspur::content
