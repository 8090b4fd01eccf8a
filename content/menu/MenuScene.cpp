#include "menu/MenuScene.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "audio/AudioListener.h"
#include "audio/AudioSource.h"
#include "core/Runtime.h"
#include "foundation/SceneContract.h"
#include "interface/WeatherEffects.h"
#include "menu/CameraSwing.h"
#include "menu/LoadingTicket.h"
#include "menu/Menu3D.h"
#include "menu/MenuLabel.h"
#include "menu/MenuTexts.h"
#include "menu/RatePrompt.h"
#include "props/SceneKit.h"
#include "props/Station.h"
#include "props/Trees.h"
#include "render/Atmosphere.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/MeshBuilder.h"
#include "render/MeshRenderer.h"
#include "render/Noise.h"
#include "render/ParticleSystem.h"
#include "render/Terrain.h"
#include "render/TrackExtrusion.h"
#include "sounds/SoundLibrary.h"
#include "ui/UiBuilder.h"
#include "viewer/ViewerModels.h"
#include "world/MusicController.h"
#include "world/SceneLoader.h"

namespace larkspur::content {

namespace {

using lark::GameObject;
namespace ui = lark::ui;

// The object carrying the rate-this-game pop-up's component, as its buttons' calls name it.
constexpr const char* kRatePromptObject = "Rate Prompt";

// The object carrying Menu3D, as the buttons' calls name it.
constexpr const char* kMenuObject = "Camera Rig/Menu Camera";

constexpr float kTerrainSize = 800.0f;
constexpr float kTerrainBase = -12.0f;   // world Y of height 0
constexpr float kTerrainRange = 90.0f;   // world units from height 0 to 1
constexpr float kBed = -0.8f;            // ground under the track, below the rail tops
constexpr float kSidingX = -4.4f;        // the second track, beside the main one at x = 0
constexpr float kPlatformEdgeX = 1.75f;  // the platform's edge beside the main track

// Meadows either side of the line rising to wooded hills and a ring of higher ground.
float GroundHeight(glm::vec2 p) {
  float natural = -2.0f + 9.0f * lark::Noise::Fractal(p / 150.0f + 3.0f, 4, 41);
  float hills = lark::Noise::Fractal(p / 95.0f + 8.0f, 4, 17);
  natural += 16.0f * hills * hills * Smooth(25.0f, 90.0f, std::abs(p.x));
  natural += Smooth(160.0f, 360.0f, glm::length(p)) * (20.0f + 40.0f * lark::Noise::Fractal(p / 80.0f, 5, 29));
  // Levelled along the two tracks and round the station yard.
  float level = 1.0f - Smooth(9.0f, 34.0f, std::abs(p.x + kSidingX * 0.5f));
  return natural + (kBed - natural) * level;
}

void BuildGround(GameObject& world) {
  auto& obj = Make("Terrain", &world);
  obj.tag = tags::Ground;
  obj.transform.SetPosition({-kTerrainSize * 0.5f, kTerrainBase, -kTerrainSize * 0.5f});
  auto& t = obj.AddComponent<lark::Terrain>();
  t.size = {kTerrainSize, kTerrainRange, kTerrainSize};
  const int res = 161;
  t.SetResolution(res, 128);
  std::vector<float> h(static_cast<std::size_t>(res) * res);
  for (int z = 0; z < res; ++z) {
    for (int x = 0; x < res; ++x) {
      glm::vec2 p(x * kTerrainSize / (res - 1) - kTerrainSize * 0.5f,
                  z * kTerrainSize / (res - 1) - kTerrainSize * 0.5f);
      h[static_cast<std::size_t>(z) * res + x] =
          std::clamp((GroundHeight(p) - kTerrainBase) / kTerrainRange, 0.0f, 1.0f);
    }
  }
  t.SetAllHeights(std::move(h));
  t.layers = {
      {"Meadow", lark::Texture::Noise("Menu Meadow", {0.27f, 0.38f, 0.14f, 1}, {0.47f, 0.56f, 0.24f, 1}, 10, 256, 5),
       glm::vec4(1), 9.0f},
      {"Ballast", lark::Texture::Noise("Menu Ballast", {0.36f, 0.33f, 0.29f, 1}, {0.55f, 0.50f, 0.43f, 1}, 14, 128, 6),
       glm::vec4(1), 5.0f},
      {"Rock", lark::Texture::Noise("Menu Rock", {0.36f, 0.35f, 0.33f, 1}, {0.60f, 0.58f, 0.54f, 1}, 9, 128, 7),
       glm::vec4(1), 14.0f},
  };
  t.paintRules = {{2, 0.0f, 1.0f, 30.0f, 90.0f, 0.03f, 4.0f, 1.0f}};
  t.RepaintLayers();
  // Worn ground along the line.
  const int ar = t.alphamapResolution();
  for (int z = 0; z < ar; ++z) {
    for (int x = 0; x < ar; ++x) {
      float wx = x * kTerrainSize / (ar - 1) - kTerrainSize * 0.5f;
      float worn = 1.0f - Smooth(4.5f, 8.0f, std::abs(wx - kSidingX * 0.5f));
      if (worn <= 0.0f) continue;
      for (int k = 0; k < 3; ++k) t.SetAlphamap(x, z, k, t.GetAlphamap(x, z, k) * (1.0f - worn));
      t.SetAlphamap(x, z, 1, t.GetAlphamap(x, z, 1) + worn);
    }
  }
}

void BuildTrack(GameObject& world, const std::string& name, float x) {
  std::vector<glm::vec3> points;
  for (float z = -kTerrainSize * 0.5f; z <= kTerrainSize * 0.5f; z += 5.0f) points.emplace_back(x, 0.0f, z);
  auto& obj = Make(name, &world);
  obj.AddComponent<lark::TrackExtrusion>().SetPath(lark::MeshBuilder::FramesFromPoints(points, false), false);
}

lark::MeshRenderer& AddMesh(GameObject& g, lark::MeshPtr mesh, lark::MaterialPtr material) {
  auto& r = g.AddComponent<lark::MeshRenderer>();
  r.mesh = std::move(mesh);
  r.SetMaterial(std::move(material));
  return r;
}

// A steam engine with two coaches standing at the platform, steam drifting from the chimney.
GameObject& BuildTrain(GameObject& world) {
  auto painted = viewer::PaintedMaterial();
  auto& train = Make("Train", &world);
  auto& loco = Make("Locomotive", &train);
  loco.transform.SetLocalPosition({0.0f, 0.0f, -2.0f});
  AddMesh(loco, viewer::Locomotive(), painted);
  auto& steam = Make("Steam", &loco);
  steam.tag = tags::Steam;
  steam.transform.SetLocalPosition({0.0f, 4.7f, -4.1f});
  auto& ps = steam.AddComponent<lark::ParticleSystem>();
  ps.rateOverTime = 7.0f;
  ps.coneAngle = 8.0f;
  ps.shapeRadius = 0.15f;
  ps.startSpeed = {1.2f, 1.8f};
  ps.startLifetime = {4.0f, 5.5f};
  ps.startSize = {0.7f, 1.0f};
  ps.sizeOverLifetime = 4.5f;
  ps.drag = 0.4f;
  ps.force = {0.35f, 0.25f, 0.2f};
  ps.simulationSpace = lark::ParticleSpace::World;
  ps.startColor = {0.86f, 0.86f, 0.88f, 1};
  ps.startColor2 = {0.95f, 0.95f, 0.96f, 1};
  ps.colorOverLifetime = {{0.0f, {1, 1, 1, 0}}, {0.08f, {1, 1, 1, 0.7f}}, {1.0f, {1, 1, 1, 0}}};
  ps.material = lark::Material::Particle(lark::Texture::SmokePuff());
  ps.maxParticles = 120;
  auto coach = viewer::Coach();
  for (int i = 0; i < 2; ++i) {
    auto& c = Make("Coach " + std::to_string(i + 1), &train);
    c.transform.SetLocalPosition({0.0f, 0.0f, -2.0f + 12.5f + i * 14.1f});
    AddMesh(c, coach, painted);
  }
  return train;
}

void BuildMenuTrees(GameObject& world) {
  std::mt19937 rng(5150u);
  auto uni = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
  std::vector<TreePlacement> lists[3];
  for (int attempt = 0; attempt < 9000 && lists[0].size() + lists[1].size() + lists[2].size() < 900; ++attempt) {
    glm::vec2 p(uni(-360.0f, 360.0f), uni(-360.0f, 360.0f));
    if (glm::length(p) > 370.0f) continue;
    if (p.x > -16.0f && p.x < 14.0f) continue;                                        // the line
    if (p.x >= 14.0f && p.x < 34.0f && p.y > -55.0f && p.y < 60.0f) continue;         // the station
    if (glm::distance(p, glm::vec2(0.0f, 0.0f)) < 48.0f) continue;                    // the camera's circle
    if (lark::Noise::Fractal(p / 70.0f, 3, 91) < 0.40f + uni(0.0f, 0.16f)) continue;  // woods and clearings
    TreePlacement t;
    t.position = {p.x, GroundHeight(p) - 0.2f, p.y};
    t.scale = uni(0.75f, 1.3f);
    t.yaw = uni(0.0f, 6.2831853f);
    t.shade = uni(0.85f, 1.12f);
    int style =
        glm::length(p) > 200.0f ? (uni(0, 1) < 0.7f ? 1 : 0) : (uni(0, 1) < 0.12f ? 2 : (uni(0, 1) < 0.7f ? 0 : 1));
    lists[style].push_back(t);
  }
  // A row of poplars behind the station.
  for (int i = 0; i < 9; ++i) {
    TreePlacement t;
    glm::vec2 p(58.0f, -30.0f + i * 11.0f);
    t.position = {p.x, GroundHeight(p) - 0.2f, p.y};
    t.scale = uni(0.9f, 1.1f);
    t.yaw = uni(0.0f, 6.2831853f);
    lists[2].push_back(t);
  }
  auto& woods = Make("Woods", &world);
  AddTrees(woods, "Broadleaf Trees", TreeStyle::Broadleaf, lists[0]);
  AddTrees(woods, "Conifers", TreeStyle::Conifer, lists[1]);
  AddTrees(woods, "Poplars", TreeStyle::Poplar, lists[2]);
}

void BuildMenuSkyAndSun(GameObject& world) {
  lark::Atmosphere::Reset();
  lark::Atmosphere::skybox = lark::Material::Sky(lark::SkyPreset::Day);
  lark::Atmosphere::fog = true;
  lark::Atmosphere::fogColor = {0.78f, 0.82f, 0.86f, 1.0f};
  lark::Atmosphere::fogStart = 160.0f;
  lark::Atmosphere::fogEnd = 900.0f;
  lark::Atmosphere::skyAmbient = {0.58f, 0.64f, 0.74f, 1.0f};
  lark::Atmosphere::groundAmbient = {0.36f, 0.33f, 0.26f, 1.0f};
  // A low afternoon sun, so the circling camera sees the train lit from the side.
  AddSunLight(world,
              {.eulerAngles = {-32.0f, -128.0f, 0.0f}, .color = {1.0f, 0.93f, 0.82f, 1.0f}, .shadowStrength = 0.65f});
}

// ------------------------------------------------------------------------------ interface

// A label shown by localization key when the language files have it, else by its text.
void Call(ui::Button& b, const std::string& operation) {
  b.OnClick.calls.push_back({kMenuObject, "Menu3D." + operation, {}, false});
}

// A wide button of the side column: icon on the left, caption beside it.
ui::Button& SideButton(GameObject& column, const std::string& name, int row, const std::string& icon,
                       const std::string& key, const std::string& operation, ui::Text** captionOut = nullptr) {
  auto& b = ui::AddButton(column, name, {ui::Anchor::Top, {0.0f, row * 54.0f}, {196.0f, 46.0f}}, "");
  b.Rounding = 12.0f;
  Call(b, operation);
  auto& iconImage = ui::AddImage(b.gameObject(), "Icon", {ui::Anchor::Left, {12.0f, 0.0f}, {26.0f, 26.0f}}, icon,
                                 ui::palette::Accent);
  iconImage.RaycastTarget = false;  // a press on the icon belongs to the button
  auto& caption = ui::AddText(b.gameObject(), "Caption", {ui::Anchor::Left, {48.0f, 0.0f}, {140.0f, 40.0f}}, "", 18.0f);
  caption.Bold = true;
  caption.Shadow = false;
  caption.BestFit = true;
  Label(caption, key);
  if (captionOut) *captionOut = &caption;
  return b;
}

void BuildInterface(lark::Scene& scene, Menu3D& menu) {
  (void)scene;
  GameObject& canvasObj = ui::AddCanvas("Menu Interface");
  canvasObj.FindComponent<ui::Canvas>()->SortOrder = 10;

  auto& title =
      ui::AddText(canvasObj, "Title", {ui::Anchor::TopLeft, {30.0f, 18.0f}, {320.0f, 48.0f}}, "Larkspur", 38.0f);
  title.Bold = true;

  // The carousel card: picture, name, arrows and the start button.
  auto& card = ui::AddPanel(canvasObj, "Carousel", {ui::Anchor::Left, {30.0f, 22.0f}, {384.0f, 334.0f}},
                            ui::palette::Panel, 18.0f);
  card.Shadow = 10.0f;
  GameObject& cardObj = card.gameObject();
  const ui::Placement picture{ui::Anchor::Top, {0.0f, 12.0f}, {360.0f, 202.5f}};
  auto& frame = ui::AddPanel(cardObj, "Picture Frame", {ui::Anchor::Top, {0.0f, 9.0f}, {366.0f, 208.5f}},
                             {0.02f, 0.03f, 0.04f, 1.0f}, 6.0f);
  frame.RaycastTarget = false;
  auto& image = ui::AddImage(cardObj, "CurrentBackground", picture, SlotPicture(0));
  image.PreserveAspect = false;
  auto& imageButton = ui::AddButton(cardObj, "Picture Button", picture, "");
  imageButton.Color = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
  imageButton.Rounding = 0.0f;
  Call(imageButton, "ClickOnLevelImage");

  auto& name = ui::AddText(cardObj, "SceneName", {ui::Anchor::Top, {0.0f, 222.0f}, {340.0f, 38.0f}}, "", 25.0f,
                           ui::TextAnchor::MiddleCenter);
  name.Bold = true;
  name.BestFit = true;

  const glm::vec4 arrowIcon(0.10f, 0.13f, 0.18f, 1.0f);
  auto& prev =
      ui::AddButton(cardObj, "PrevButton", {ui::Anchor::Left, {-16.0f, -44.0f}, {52.0f, 52.0f}}, "", "arrow_left");
  auto& next =
      ui::AddButton(cardObj, "NextButton", {ui::Anchor::Right, {16.0f, -44.0f}, {52.0f, 52.0f}}, "", "arrow_right");
  for (ui::Button* b : {&prev, &next}) {
    b->Color = glm::vec4(1.0f);
    b->IconColor = arrowIcon;
    b->Rounding = 26.0f;
  }
  Call(prev, "PrevLevel");
  Call(next, "NextLevel");

  auto& start = ui::AddButton(cardObj, "StartButton", {ui::Anchor::Bottom, {0.0f, -16.0f}, {220.0f, 52.0f}}, "");
  start.Color = ui::palette::Accent;
  start.Rounding = 26.0f;
  Call(start, "StartSelectedLevel");
  auto& startName = ui::AddText(start.gameObject(), "StartName", {ui::Anchor::Center, {0.0f, 0.0f}, {200.0f, 44.0f}},
                                "", 24.0f, ui::TextAnchor::MiddleCenter);
  startName.Bold = true;
  startName.Shadow = false;

  // The other screens, down the right-hand side.
  GameObject& column = ui::AddGroup(canvasObj, "Screens", {ui::Anchor::Right, {-30.0f, 22.0f}, {196.0f, 316.0f}});
  ui::Text* missionsCaption = nullptr;
  auto& options = SideButton(column, "OptionButton", 0, "settings", "Menu.Options", "LoadOptionsScene");
  SideButton(column, "AchievementsButton", 1, "trophy", "Menu.Achievements", "LoadAchievementScene");
  SideButton(column, "MissionsButton", 2, "check", "Menu.Missions", "LoadMissionSelector", &missionsCaption);
  auto& leaderboards =
      SideButton(column, "LeaderBoardsButton", 3, "menu", "Menu.Leaderboards", "LoadLeaderboardsScene");
  SideButton(column, "InformationButton", 4, "info", "Menu.Information", "LoadInformationScene");
  SideButton(column, "MoreGamesButton", 5, "play", "Menu.MoreGames", "MoreGames");
  missionsCaption->Key.clear();  // the menu fills it in the current language

  menu.CurrentBackground = &image;
  menu.SceneName = &name;
  menu.StartName = &startName;
  menu.Missions = missionsCaption;
  menu.PrevButton = &prev;
  menu.NextButton = &next;
  menu.StartButton = &start;
  menu.OptionButton = &options;
  menu.LeaderBoardsButton = &leaderboards;
}

}  // namespace

std::string SlotPicture(int slot) {
  const LevelSlot& s = Menu3D::Catalogue()[static_cast<std::size_t>(std::clamp(slot, 0, Menu3D::kSlotCount - 1))];
  return std::string("ui/levels/") + (s.sceneName ? s.sceneName : "MoreFromLarkspur") + ".png";
}

GameObject& BuildMenuBackdrop(lark::Scene& scene) {
  (void)scene;
  auto& world = Make("Backdrop");
  BuildMenuSkyAndSun(world);
  BuildGround(world);
  BuildTrack(world, "Main Track", 0.0f);
  BuildTrack(world, "Siding", kSidingX);
  auto& platform = *AddPlatform(world, "Platform", PlatformStyle{70.0f, 5.0f, 0.55f, 1.8f, true, 4}).root;
  platform.transform.SetLocalPosition({kPlatformEdgeX, 0.0f, 10.0f});
  BuildTrain(world);
  BuildMenuTrees(world);

  // The rig swings about the middle of the train on the side away from the station; the
  // camera on it looks at a point a little to the train's left as seen from the camera, so
  // the train stands to the right of the carousel.
  auto& rig = Make("Camera Rig");
  rig.transform.SetPosition({0.0f, 0.0f, 0.0f});
  auto& swing = rig.AddComponent<CameraSwing>();
  rig.transform.SetEulerAngles({0.0f, swing.CentreYaw, 0.0f});
  auto& target = Make("Camera Target", &rig);
  target.transform.SetLocalPosition({-8.0f, 2.4f, 0.0f});
  auto& cameraObj = Make("Menu Camera", &rig);
  cameraObj.tag = tags::MainCamera;
  cameraObj.transform.SetLocalPosition({0.0f, 5.5f, 36.0f});
  cameraObj.transform.LookAt(target.transform.position());
  auto& camera = cameraObj.AddComponent<lark::Camera>();
  camera.verticalFov = 50.0f;
  camera.nearDistance = 0.4f;
  camera.farDistance = 1400.0f;
  cameraObj.AddComponent<lark::AudioListener>();
  return cameraObj;
}

GameObject& BuildSceneLoader(lark::Scene& scene) {
  (void)scene;
  auto& loaderObj = Make("SceneLoader");
  loaderObj.tag = tags::SceneLoader;
  GameObject& picture = ui::AddCanvas("Loading Picture", &loaderObj);
  picture.FindComponent<ui::Canvas>()->SortOrder = 100;
  auto& back = ui::AddPanel(picture, "Background", {}, {0.055f, 0.075f, 0.105f, 1.0f}, 0.0f);
  back.gameObject().FindComponent<ui::RectPlacement>()->Stretch();
  ui::AddImage(picture, "Engine", {ui::Anchor::Center, {0.0f, -70.0f}, {84.0f, 84.0f}}, "engine", ui::palette::Accent);
  auto& name = ui::AddText(picture, "Title", {ui::Anchor::Center, {0.0f, 8.0f}, {420.0f, 56.0f}}, "Larkspur", 44.0f,
                           ui::TextAnchor::MiddleCenter);
  name.Bold = true;
  auto& loading = ui::AddText(picture, "Loading", {ui::Anchor::Center, {0.0f, 58.0f}, {420.0f, 32.0f}}, "", 21.0f,
                              ui::TextAnchor::MiddleCenter);
  loading.Color = ui::palette::TextDim;
  Label(loading, "Menu.Loading");
  AddTicketAndTip(picture);
  loaderObj.AddComponent<SceneLoader>().LoadingImage = &picture;
  return loaderObj;
}

GameObject& BuildMenuMusic(lark::Scene& scene) {
  (void)scene;
  auto& obj = Make("Menu Music");
  auto& source = obj.AddComponent<lark::AudioSource>();
  source.clip = sounds::Get("MenuMusic");
  source.loop = true;
  source.volume = 0.55f;
  source.ignorePause = true;
  obj.AddComponent<MusicController>().Whistle = sounds::Get("MenuWhistle");
  return obj;
}

// The rate-this-game pop-up: a card over a dimmed menu with a star, a short request and
// three answers. Its component sits on an object of its own that stays active, so the menu
// finds it while the pop-up is hidden.
void BuildRatePrompt() {
  auto& host = Make(kRatePromptObject);
  auto& prompt = host.AddComponent<RatePrompt>();
  prompt.RateAddress = std::string(kProjectWebPage) + "rate";
  GameObject& popup = ui::AddCanvas("Popup", &host);
  popup.FindComponent<ui::Canvas>()->SortOrder = 50;
  auto& dim = ui::AddPanel(popup, "Dim", {}, {0.0f, 0.0f, 0.0f, 0.55f}, 0.0f);
  dim.gameObject().FindComponent<ui::RectPlacement>()->Stretch();
  // (Presses beside the card land on the dim layer, never on the menu under it.)
  auto& card = ui::AddPanel(popup, "Card", {ui::Anchor::Center, {0.0f, 0.0f}, {440.0f, 250.0f}},
                            glm::vec4(glm::vec3(ui::palette::Panel), 0.97f), 18.0f);
  GameObject& cardObj = card.gameObject();
  ui::AddImage(cardObj, "Star", {ui::Anchor::Top, {0.0f, 18.0f}, {44.0f, 44.0f}}, "star", {1.0f, 0.78f, 0.25f, 1.0f});
  auto& title = ui::AddText(cardObj, "Title", {ui::Anchor::Top, {0.0f, 68.0f}, {400.0f, 34.0f}}, "", 25.0f,
                            ui::TextAnchor::MiddleCenter);
  title.Bold = true;
  Label(title, "RatePrompt.Title");
  auto& message = ui::AddText(cardObj, "Message", {ui::Anchor::Top, {0.0f, 104.0f}, {390.0f, 56.0f}}, "", 17.0f,
                              ui::TextAnchor::MiddleCenter);
  message.Color = ui::palette::TextDim;
  Label(message, "RatePrompt.Message");
  struct Answer {
    const char* name;
    const char* key;
    const char* operation;
    float x;
    bool primary;
  };
  for (const Answer& a : {Answer{"NeverButton", "RatePrompt.Never", "Never", -140.0f, false},
                          Answer{"LaterButton", "RatePrompt.Later", "Later", 0.0f, false},
                          Answer{"RateButton", "RatePrompt.Rate", "Rate", 140.0f, true}}) {
    auto& b = ui::AddButton(cardObj, a.name, {ui::Anchor::Bottom, {a.x, -18.0f}, {126.0f, 46.0f}}, "");
    b.Rounding = 23.0f;
    b.Color = a.primary ? ui::palette::Accent : ui::palette::PanelLight;
    b.FontSize = 18.0f;
    if (HasTranslation(a.key))
      b.CaptionKey = a.key;
    else
      b.Caption = MenuText(a.key);
    b.OnClick.calls.push_back({kRatePromptObject, std::string("RatePrompt.") + a.operation, {}, false});
  }
  popup.SetActiveFlag(false);
  prompt.Popup = popup;
}

void BuildMenu3d(lark::Scene& scene) {
  GameObject& camera = BuildMenuBackdrop(scene);
  GameObject& loader = BuildSceneLoader(scene);
  BuildMenuMusic(scene);
  auto& menu = camera.AddComponent<Menu3D>();
  for (int slot = 0; slot < Menu3D::kSlotCount; ++slot) menu.LevelBackgrounds.push_back(SlotPicture(slot));
  menu.CameraTarget = &camera.transform.parent()->Find("Camera Target")->gameObject();
  menu.LoadingBackground = loader.FindComponent<SceneLoader>()->LoadingImage;
  BuildInterface(scene, menu);
  BuildRatePrompt();
}

}  // namespace larkspur::content
