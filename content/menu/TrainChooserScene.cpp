#include "menu/TrainChooserScene.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "anim/Animation.h"
#include "anim/Animator.h"
#include "audio/AudioListener.h"
#include "core/Runtime.h"
#include "foundation/SceneContract.h"
#include "interface/WeatherEffects.h"
#include "menu/LevelOptionsScene.h"
#include "menu/Menu3D.h"
#include "menu/TrainCarChooser.h"
#include "menu/TrainChooser.h"
#include "menu/TrainDriverChooser.h"
#include "people/DriverChooser.h"
#include "props/FarmBuildings.h"
#include "props/Graffiti.h"
#include "props/SceneKit.h"
#include "props/Station.h"
#include "props/Trees.h"
#include "render/Atmosphere.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/MeshBuilder.h"
#include "render/MeshRenderer.h"
#include "render/Noise.h"
#include "render/Terrain.h"
#include "render/TrackExtrusion.h"
#include "roster/Roster.h"
#include "roster/RosterRecords.h"
#include "roster/Tenders.h"
#include "sky/GraffitiController.h"
#include "sky/WeatherSky.h"
#include "spline/SplineFollower.h"
#include "spline/TrackSpline.h"
#include "train/TrainController.h"
#include "train/TrainInfo.h"
#include "ui/Canvas.h"
#include "ui/UiBuilder.h"
#include "world/SceneLoader.h"

namespace larkspur::content {

namespace {

using lark::GameObject;
namespace ui = lark::ui;

constexpr float kYardSize = 480.0f;       // the ground's side, world units
constexpr float kYardBase = -6.0f;        // world Y of height 0
constexpr float kYardRange = 60.0f;       // world units from height 0 to 1
constexpr float kChooserSidingX = -4.6f;  // the yard's second track beside the display track at x = 0
constexpr float kDisplayHalf = 45.0f;     // the display spline runs 45 units either side of the engine
// Where the camera looks at the engine from: ahead of it (its front is -Z), off to its right
// and a little above.
const glm::vec3 kViewDirection = glm::normalize(glm::vec3(1.0f, 0.22f, -1.05f));
constexpr float kViewFieldOfView = 38.0f;  // degrees, vertical

// Level ground along the yard, rising to low hills away from the line.
float YardHeight(glm::vec2 p) {
  const float away = std::max(0.0f, std::abs(p.x + kChooserSidingX * 0.5f) - 24.0f);
  const float hills = lark::Noise::Fractal(p / 120.0f + 11.0f, 4, 53);
  return -0.8f + std::min(away / 90.0f, 1.0f) * (6.0f + 34.0f * hills * hills) +
         1.5f * lark::Noise::Fractal(p / 40.0f, 3, 7) * std::min(away / 20.0f, 1.0f);
}

void BuildYardGround(GameObject& world) {
  auto& obj = Make("Terrain", &world);
  obj.tag = tags::Ground;
  obj.transform.SetPosition({-kYardSize * 0.5f, kYardBase, -kYardSize * 0.5f});
  auto& t = obj.AddComponent<lark::Terrain>();
  t.size = {kYardSize, kYardRange, kYardSize};
  const int res = 97;
  t.SetResolution(res, 128);
  std::vector<float> h(static_cast<std::size_t>(res) * res);
  for (int z = 0; z < res; ++z) {
    for (int x = 0; x < res; ++x) {
      const glm::vec2 p(x * kYardSize / (res - 1) - kYardSize * 0.5f, z * kYardSize / (res - 1) - kYardSize * 0.5f);
      h[static_cast<std::size_t>(z) * res + x] = std::clamp((YardHeight(p) - kYardBase) / kYardRange, 0.0f, 1.0f);
    }
  }
  t.SetAllHeights(std::move(h));
  t.layers = {
      {"Grass", lark::Texture::Noise("Yard Grass", {0.25f, 0.36f, 0.14f, 1}, {0.44f, 0.54f, 0.22f, 1}, 9, 256, 15),
       glm::vec4(1), 8.0f},
      {"Gravel", lark::Texture::Noise("Yard Gravel", {0.34f, 0.32f, 0.29f, 1}, {0.56f, 0.52f, 0.46f, 1}, 14, 128, 16),
       glm::vec4(1), 4.0f},
  };
  t.RepaintLayers();
  // The yard round the tracks is gravel.
  const int ar = t.alphamapResolution();
  for (int z = 0; z < ar; ++z) {
    for (int x = 0; x < ar; ++x) {
      const float wx = x * kYardSize / (ar - 1) - kYardSize * 0.5f;
      const float gravel = std::clamp(1.0f - (std::abs(wx - kChooserSidingX * 0.5f) - 6.0f) / 3.0f, 0.0f, 1.0f);
      t.SetAlphamap(x, z, 0, 1.0f - gravel);
      t.SetAlphamap(x, z, 1, gravel);
    }
  }
  t.MarkLayersChanged();
}

void BuildRails(GameObject& world, const std::string& name, float x) {
  std::vector<glm::vec3> points;
  for (float z = -kYardSize * 0.5f; z <= kYardSize * 0.5f; z += 6.0f) points.emplace_back(x, 0.0f, z);
  Make(name, &world)
      .AddComponent<lark::TrackExtrusion>()
      .SetPath(lark::MeshBuilder::FramesFromPoints(points, false), false);
}

void BuildYardScenery(GameObject& world) {
  // The platform behind the display track (its +X away from the track), a shed beyond it.
  PlatformStyle style;
  style.length = 64.0f;
  style.lamps = 3;
  auto& platform = *AddPlatform(world, "Platform", style).root;
  platform.transform.SetLocalPosition({kChooserSidingX - 1.75f, 0.0f, 6.0f});
  platform.transform.SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  AddFarmBuilding(world, FarmBuilding::MachineShed, {-34.0f, -0.8f, -34.0f}, 90.0f);

  std::mt19937 rng(2816u);
  auto uni = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
  std::vector<TreePlacement> broadleaf, conifers;
  for (int attempt = 0; attempt < 4000 && broadleaf.size() + conifers.size() < 420; ++attempt) {
    const glm::vec2 p(uni(-220.0f, 220.0f), uni(-220.0f, 220.0f));
    if (p.x > -48.0f && p.x < 70.0f) continue;  // the yard, its buildings and the camera's side
    if (lark::Noise::Fractal(p / 60.0f, 3, 77) < 0.42f + uni(0.0f, 0.12f)) continue;  // copses and meadows
    TreePlacement t;
    t.position = {p.x, YardHeight(p) - 0.2f, p.y};
    t.scale = uni(0.8f, 1.25f);
    t.yaw = uni(0.0f, 6.2831853f);
    t.shade = uni(0.85f, 1.1f);
    (uni(0.0f, 1.0f) < 0.65f ? broadleaf : conifers).push_back(t);
  }
  auto& woods = Make("Woods", &world);
  AddTrees(woods, "Broadleaf Trees", TreeStyle::Broadleaf, broadleaf);
  AddTrees(woods, "Conifers", TreeStyle::Conifer, conifers);
}

WeatherSky& BuildSkyAndLight(GameObject& world) {
  lark::Atmosphere::Reset();
  lark::Atmosphere::skybox = lark::Material::Sky(lark::SkyPreset::Day);
  lark::Atmosphere::fog = true;
  lark::Atmosphere::fogColor = {0.76f, 0.81f, 0.87f, 1.0f};
  lark::Atmosphere::fogStart = 150.0f;
  lark::Atmosphere::fogEnd = 700.0f;
  lark::Atmosphere::skyAmbient = {0.60f, 0.66f, 0.76f, 1.0f};
  lark::Atmosphere::groundAmbient = {0.36f, 0.34f, 0.28f, 1.0f};
  // From ahead of the engine and over the camera's shoulder, so its face and side are lit.
  lark::Light& sun = AddSunLight(
      world, {.eulerAngles = {-40.0f, 150.0f, 0.0f}, .color = {1.0f, 0.95f, 0.86f, 1.0f}, .shadowStrength = 0.6f});
  auto& sky = Make("Sky", &world).AddComponent<WeatherSky>();
  sky.Moon = AddMoonLight(world, {.eulerAngles = {-35.0f, 130.0f, 0.0f},
                                  .intensity = 0.5f,
                                  .color = {0.62f, 0.70f, 0.95f, 1.0f},
                                  .shadows = false});
  sky.Sun = &sun;
  sky.OwnsSunAndFog = true;
  sky.PreLoadDay = true;
  return sky;
}

// The display train: its follower on the display spline, a controller that never starts, the
// information panel's record holder, and one display model per roster index under it.
TrainController& BuildDisplayTrain(GameObject& world, std::vector<lark::Ref<GameObject>>& engines) {
  auto& splineObj = Make("Display Track", &world);
  auto& spline = splineObj.AddComponent<lark::TrackSpline>();
  // Forward runs towards -Z, the way the engines face.
  spline.AddPoint({0.0f, 0.0f, kDisplayHalf}, "Display Track End");
  spline.AddPoint({0.0f, 0.0f, -kDisplayHalf}, "Display Track Head");
  spline.Rebuild();

  auto& train = Make(kDisplayTrainObject);
  auto& follower = train.AddComponent<lark::SplineFollower>();
  follower.SetSpline(&spline);
  follower.PositionMode = lark::SplinePositionUnit::WorldUnits;
  follower.SetAbsolutePosition(kDisplayHalf);
  follower.SetSpeed(0.0f);
  auto& controller = train.AddComponent<TrainController>();
  controller.SplineWalkerNew = &follower;
  controller.SetEnabled(false);  // a train to look at: it never runs a level start
  controller.TrainInformation = &train.AddComponent<TrainInfo>();

  auto& rt = lark::Runtime::Get();
  for (int index = 0; index < kRosterSize; ++index) {
    lark::TemplateRef model = EngineTemplate(index);
    if (!model) {
      engines.emplace_back();
      continue;
    }
    GameObject& engine = rt.CreateFromTemplate(*model, &train);
    // The display model is named for the engine; a '/' would read as a path.
    std::string name = RosterEngineName(index);
    std::replace(name.begin(), name.end(), '/', '-');
    engine.name = name;
    if (lark::TemplateRef tender = TenderTemplate(index)) {
      GameObject& t = rt.CreateFromTemplate(*tender, &engine);
      t.transform.SetLocalPosition({0.0f, 0.0f, kTenderGap});
    }
    // The models stand still: no wheels turning.
    for (auto* a : engine.FindAllInTree<lark::Animation>(lark::Inactive::Include)) a->SetEnabled(false);
    for (auto* a : engine.FindAllInTree<lark::Animator>(lark::Inactive::Include)) a->SetEnabled(false);
    engine.SetActiveFlag(false);
    engines.emplace_back(engine);
  }
  return controller;
}

// Frames the shown engine: the whole model in view from the front three-quarter side,
// standing left of the screen's middle so the card on the right leaves it clear.
void FrameEngine(lark::Camera& camera, const GameObject& engine) {
  lark::Bounds b;
  for (auto* r : engine.FindAllInTree<lark::MeshRenderer>()) b.Encapsulate(r->bounds());
  if (b.empty()) return;
  const glm::vec2 screen = ui::Canvas::ScreenSize();
  const float aspect = screen.y > 0.0f ? screen.x / screen.y : 16.0f / 9.0f;
  const float vfov = glm::radians(camera.verticalFov);
  const float hfov = 2.0f * std::atan(std::tan(vfov * 0.5f) * aspect);
  // The model fills a little over half the width left of the card.
  const float radius = glm::length(b.extents());
  const float distance = std::max(radius / std::sin(std::min(vfov, hfov * 0.55f) * 0.5f) * 0.95f, 7.0f);
  const glm::vec3 centre = b.center();
  camera.transform().SetPosition(centre + kViewDirection * distance);
  camera.transform().LookAt(centre);
  // Shift the view so the engine sits at about a third of the width and a little above the middle.
  const glm::vec3 right = camera.transform().right(), up = camera.transform().up();
  const float halfWidth = distance * std::tan(hfov * 0.5f), halfHeight = distance * std::tan(vfov * 0.5f);
  const glm::vec3 shift = right * (halfWidth * 0.34f) - up * (halfHeight * 0.06f);
  camera.transform().SetPosition(camera.transform().position() + shift);
}

// ------------------------------------------------------------------------------ interface

void CallOnClick(ui::Button& b, const std::string& operation) {
  b.OnClick.calls.push_back({kChooserObject, "TrainChooser." + operation, {}, false});
}

// The chooser's interface canvas, returned for the parts placed on it afterwards.
GameObject& BuildInterface(TrainChooser& chooser) {
  GameObject& canvasObj = ui::AddCanvas("Train Chooser Interface");
  canvasObj.FindComponent<ui::Canvas>()->SortOrder = 10;
  AddRoadHeader(canvasObj, "Menu.TrainChooser");

  // The card: name, description, graffiti.
  auto& card = ui::AddPanel(canvasObj, "Train Card", {ui::Anchor::Right, {-20.0f, -12.0f}, {300.0f, 352.0f}},
                            ui::palette::Panel, 18.0f);
  card.Shadow = 10.0f;
  GameObject& c = card.gameObject();
  auto& name = ui::AddText(c, "TrainName", {ui::Anchor::Top, {0.0f, 12.0f}, {272.0f, 36.0f}}, "", 24.0f);
  name.Bold = true;
  name.BestFit = true;
  name.Shadow = false;
  ui::AddPanel(c, "Rule", {ui::Anchor::TopLeft, {14.0f, 50.0f}, {56.0f, 3.0f}}, ui::palette::Accent, 1.5f)
      .RaycastTarget = false;
  auto& description = ui::AddText(c, "TrainDescription", {ui::Anchor::Top, {0.0f, 62.0f}, {272.0f, 232.0f}}, "", 14.0f,
                                  ui::TextAnchor::UpperLeft);
  description.BestFit = true;
  description.Shadow = false;
  description.Color = ui::palette::TextDim;

  GameObject& graffiti = ui::AddGroup(c, "Graffiti", {ui::Anchor::Bottom, {0.0f, -10.0f}, {272.0f, 44.0f}});
  ui::AddPanel(graffiti, "Divider", {ui::Anchor::Top, {0.0f, -6.0f}, {272.0f, 1.0f}}, {1.0f, 1.0f, 1.0f, 0.12f}, 0.0f)
      .RaycastTarget = false;
  auto& toggle = ui::AddToggle(graffiti, "GraffitiToggle", {ui::Anchor::Left, {0.0f, 2.0f}, {160.0f, 36.0f}}, "");
  toggle.LabelKey = "TrainChooser.Graffiti";
  toggle.FontSize = 17.0f;
  GameObject& enabled = ui::AddImage(graffiti, "GraffitiEnabled", {ui::Anchor::Left, {166.0f, 2.0f}, {22.0f, 22.0f}},
                                     "check", ui::palette::Accent)
                            .gameObject();
  GameObject& disabled = ui::AddImage(graffiti, "GraffitiDisabled", {ui::Anchor::Left, {166.0f, 2.0f}, {22.0f, 22.0f}},
                                      "close", ui::palette::Neutral)
                             .gameObject();
  auto& designPrev =
      ui::AddButton(graffiti, "GraffitiPrev", {ui::Anchor::Right, {-44.0f, 2.0f}, {36.0f, 36.0f}}, "", "arrow_left");
  auto& designNext =
      ui::AddButton(graffiti, "GraffitiNext", {ui::Anchor::Right, {0.0f, 2.0f}, {36.0f, 36.0f}}, "", "arrow_right");
  designPrev.OnClick.calls.push_back({"Yard/Graffiti", "GraffitiController.PrevDecal", {}, false});
  designNext.OnClick.calls.push_back({"Yard/Graffiti", "GraffitiController.NextDecal", {}, false});
  for (ui::Button* b : {&designPrev, &designNext}) {
    b->Color = ui::palette::PanelLight;
    b->Rounding = 18.0f;
  }

  // Under the engine: previous, start, next; back in the corner.
  const float cluster = -24.0f;  // the cluster's middle, left of the screen's middle like the engine
  const glm::vec4 arrowIcon(0.10f, 0.13f, 0.18f, 1.0f);
  auto& prev = ui::AddButton(canvasObj, "PrevButton", {ui::Anchor::Bottom, {cluster - 122.0f, -18.0f}, {52.0f, 52.0f}},
                             "", "arrow_left");
  auto& next = ui::AddButton(canvasObj, "NextButton", {ui::Anchor::Bottom, {cluster + 122.0f, -18.0f}, {52.0f, 52.0f}},
                             "", "arrow_right");
  for (ui::Button* b : {&prev, &next}) {
    b->Color = glm::vec4(1.0f);
    b->IconColor = arrowIcon;
    b->Rounding = 26.0f;
  }
  auto& start = AddRoadButton(canvasObj, "StartButton", "Menu.Start", "play", ui::Anchor::Bottom, {cluster, -18.0f},
                              {176.0f, 52.0f}, true);
  auto& back = AddRoadButton(canvasObj, "BackButton", "Menu.Back", "arrow_left", ui::Anchor::BottomLeft,
                             {20.0f, -18.0f}, {196.0f, 48.0f}, false);
  CallOnClick(prev, "Prev");
  CallOnClick(next, "Next");
  CallOnClick(start, "LoadNextLevel");
  CallOnClick(back, "LoadMainMenu");

  chooser.TrainNameText = &name;
  chooser.TrainDescriptionText = &description;
  chooser.PrevButton = &prev;
  chooser.NextButton = &next;
  chooser.StartButton = &start;
  chooser.BackButton = &back;
  chooser.GraffitiEngineToggle = &toggle;
  chooser.GraffitiSelectToggle = &toggle;
  chooser.GraffitiNext = &designNext;
  chooser.GraffitiPrev = &designPrev;
  chooser.GraffitiEnabled = &enabled;
  chooser.GraffitiDisabled = &disabled;
  chooser.GraffitiGUIObjects = {&graffiti};
  return canvasObj;
}

}  // namespace

void BuildTrainChooser(lark::Scene& scene) {
  (void)scene;
  auto& world = Make("Yard");
  WeatherSky& sky = BuildSkyAndLight(world);
  BuildYardGround(world);
  BuildRails(world, "Display Rails", 0.0f);
  BuildRails(world, "Siding", kChooserSidingX);
  BuildYardScenery(world);

  auto& cameraObj = Make("Chooser Camera");
  cameraObj.tag = tags::MainCamera;
  auto& camera = cameraObj.AddComponent<lark::Camera>();
  camera.verticalFov = kViewFieldOfView;
  camera.nearDistance = 0.3f;
  camera.farDistance = 900.0f;
  cameraObj.AddComponent<lark::AudioListener>();

  auto& chooserObj = Make(kChooserObject);
  auto& chooser = chooserObj.AddComponent<TrainChooser>();
  TrainController& train = BuildDisplayTrain(world, chooser.Engines);
  chooser.MyGraffitiController = &AddGraffitiController(world, train);
  chooser.TrainInformation = train.TrainInformation;
  chooser.MySkyBoxController = &sky;
  if (SceneLoader* loader = SceneLoader::Instance()) chooser.LoadingObjects = loader->LoadingImage;
  auto& still = chooserObj.AddComponent<TrainCarChooser>();
  still.MyTrainController = &train;
  still.MainCamera = &cameraObj;
  GameObject& canvas = BuildInterface(chooser);
  // The driver beside the engine, facing the camera; the chooser resets it on every engine step.
  chooser.MyTrainDriverChooser =
      &people::AddDriverChooser(world, canvas, *train.TrainInformation, {2.6f, 0.0f, -2.0f}, -43.0f);

  // The camera frames each engine as it is shown.
  lark::Ref<lark::Camera> view = &camera;
  lark::Ref<TrainChooser> shown = &chooser;
  TrainChooser::OnChangedEngine.Add(camera, [view, shown] {
    if (!view || !shown) return;
    const std::int32_t i = shown->EngineIndex;
    if (i >= 0 && i < static_cast<std::int32_t>(shown->Engines.size()) && shown->Engines[static_cast<std::size_t>(i)]) {
      FrameEngine(*view, *shown->Engines[static_cast<std::size_t>(i)]);
    }
  });
}

}  // namespace larkspur::content
