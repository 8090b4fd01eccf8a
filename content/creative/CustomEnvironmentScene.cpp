#include "creative/CustomEnvironmentScene.h"

#include <cmath>

#include "audio/AudioListener.h"
#include "core/Log.h"
#include "core/Runtime.h"
#include "creative/CreativeCatalogue.h"
#include "creative/CreativeTracks.h"
#include "creative/CurrentState.h"
#include "creative/CustomEnvironment.h"
#include "creative/ShareGUI.h"
#include "creative/TrackSelector.h"
#include "foundation/SceneContract.h"
#include "interface/WeatherEffects.h"
#include "physics/TerrainCollider.h"
#include "props/ModelKit.h"
#include "props/SceneKit.h"
#include "render/Atmosphere.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/MeshBuilder.h"
#include "render/MeshRenderer.h"
#include "render/Terrain.h"
#include "render/TrackExtrusion.h"
#include "roster/Roster.h"
#include "spline/SplineFollower.h"
#include "spline/TrackSpline.h"
#include "ui/UiBuilder.h"
#include "world/SceneLoader.h"

namespace larkspur::content {

namespace {

using lark::GameObject;
namespace ui = lark::ui;
using creative::PremadeTrack;

constexpr const char* kCreativeController = "CustomEnvironment";  // the controller's object
constexpr const char* kCreativeInterface = "Interface";           // the ShareGUI's object
constexpr int kCreativeEngine = 9;                                // the engine standing on the track

void BuildCreativeSky(GameObject& world) {
  lark::Atmosphere::Reset();
  lark::Atmosphere::skybox = lark::Material::Sky(lark::SkyPreset::Day);
  lark::Atmosphere::fog = true;
  lark::Atmosphere::fogColor = {0.74f, 0.81f, 0.88f, 1.0f};
  lark::Atmosphere::fogStart = 500.0f;
  lark::Atmosphere::fogEnd = 1800.0f;
  lark::Atmosphere::skyAmbient = {0.56f, 0.63f, 0.74f, 1.0f};
  lark::Atmosphere::groundAmbient = {0.34f, 0.32f, 0.25f, 1.0f};
  AddSunLight(world,
              {.eulerAngles = {-48.0f, -40.0f, 0.0f}, .color = {1.0f, 0.96f, 0.88f, 1.0f}, .shadowStrength = 0.7f});
}

// The ground choices: layer 1 of every creative terrain takes one of these.
std::vector<lark::TexturePtr> CreativeGroundChoices() {
  return {
      lark::Texture::Noise("CreativeGrass", {0.30f, 0.42f, 0.17f, 1}, {0.44f, 0.56f, 0.24f, 1}, 12, 128, 61),
      lark::Texture::Noise("CreativeMeadow", {0.42f, 0.50f, 0.22f, 1}, {0.58f, 0.62f, 0.32f, 1}, 10, 128, 62),
      lark::Texture::Noise("CreativeSand", {0.70f, 0.62f, 0.44f, 1}, {0.84f, 0.77f, 0.58f, 1}, 9, 128, 63),
      lark::Texture::Noise("CreativeSnow", {0.85f, 0.88f, 0.92f, 1}, {0.97f, 0.98f, 1.00f, 1}, 8, 128, 64),
      lark::Texture::Noise("CreativeEarth", {0.36f, 0.29f, 0.21f, 1}, {0.52f, 0.43f, 0.32f, 1}, 14, 128, 65),
  };
}

// A flat terrain at the creative base height, the ground at world y = 0.
GameObject& BuildCreativeGround(GameObject& parent, int index, const PremadeTrack& track,
                                const std::vector<lark::TexturePtr>& grounds) {
  using namespace creative;
  auto& obj = Make("Terrain " + std::to_string(index), &parent);
  obj.tag = tags::Ground;
  obj.transform.SetLocalPosition({-kGroundSize * 0.5f, -kBaseTerrainHeight * kGroundRange, -kGroundSize * 0.5f});
  auto& t = obj.AddComponent<lark::Terrain>();
  t.size = {kGroundSize, kGroundRange, kGroundSize};
  const int n = kGroundResolution;
  t.SetResolution(n, 128);
  t.SetAllHeights(std::vector<float>(static_cast<std::size_t>(n) * n, kBaseTerrainHeight));
  t.layers = {
      {"Grass",
       lark::Texture::Noise("CreativeTrack" + std::to_string(index), track.grassDark, track.grassLight, 12, 128,
                            70 + index),
       glm::vec4(1), 9.0f},
      {"Ground", grounds.front(), glm::vec4(1), 11.0f},
  };
  // The track's own grass round the line, the chosen ground further out.
  for (int z = 0; z < 128; ++z)
    for (int x = 0; x < 128; ++x) {
      const glm::vec2 p{(x + 0.5f) / 128 * kGroundSize - kGroundSize * 0.5f,
                        (z + 0.5f) / 128 * kGroundSize - kGroundSize * 0.5f};
      float near = 1e9f;
      for (std::size_t i = 0; i < track.points.size(); ++i) {
        const glm::vec3& a3 = track.points[i];
        const glm::vec3& b3 = track.points[(i + 1) % track.points.size()];
        const glm::vec2 a{a3.x, a3.z}, ab = glm::vec2(b3.x, b3.z) - a;
        const float u = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        near = std::min(near, glm::length(p - (a + ab * u)));
      }
      const float own = 1.0f - Smooth(40.0f, 90.0f, near);
      t.SetAlphamap(x, z, 0, own);
      t.SetAlphamap(x, z, 1, 1.0f - own);
    }
  t.MarkLayersChanged();
  obj.AddComponent<lark::TerrainCollider>().SetHeights(n, t.size, t.heights());
  return obj;
}

lark::TrackSpline& BuildCreativeLine(GameObject& parent, const char* name, const std::vector<glm::vec3>& points) {
  auto& obj = Make(name, &parent);
  auto& spline = obj.AddComponent<lark::TrackSpline>();
  for (std::size_t i = 0; i < points.size(); ++i)
    spline.AddPoint(points[i] + glm::vec3(0.0f, creative::kRailTop, 0.0f), "P" + std::to_string(i));
  spline.SetClosed(true);
  std::vector<glm::vec3> pts;
  const float length = spline.length();
  const int n = std::max(2, static_cast<int>(std::ceil(length / 2.0f)));
  for (int i = 0; i < n; ++i) pts.push_back(spline.PointAtDistance(length * i / n));
  auto& drawn = Make("Track", &obj).AddComponent<lark::TrackExtrusion>();
  drawn.SetPath(lark::MeshBuilder::FramesFromPoints(pts, true), true);
  return spline;
}

// A post at each control point of the main line: where the track can be pulled in edit mode.
void BuildCreativeMarkers(GameObject& parent, const std::vector<glm::vec3>& points) {
  ModelKit kit;
  kit.Cylinder({0, 1.6f, 0}, 0.35f, 3.2f, Rgb(245, 170, 30), 12);
  kit.Ellipsoid({0, 3.5f, 0}, glm::vec3(1.3f), Rgb(250, 200, 60));
  static const lark::MeshPtr post = kit.Build("Track Marker");
  static const lark::MaterialPtr paint = lark::Material::Lit(glm::vec4(1.0f), "TrackMarker");
  for (std::size_t i = 0; i < points.size(); ++i) {
    auto& m = Make("P" + std::to_string(i), &parent);
    m.transform.SetLocalPosition(points[i] + glm::vec3(4.0f, 0.0f, 0.0f));
    auto& r = m.AddComponent<lark::MeshRenderer>();
    r.mesh = post;
    r.SetMaterial(paint);
  }
}

ui::Button& CreativeButton(GameObject& parent, const std::string& name, const ui::Placement& p,
                           const std::string& caption, const std::string& icon, const std::string& object,
                           const std::string& operation, glm::vec4 colour = ui::palette::PanelLight) {
  auto& b = ui::AddButton(parent, name, p, caption, icon);
  b.Color = colour;
  b.Rounding = std::min(p.size.x, p.size.y) * 0.5f;
  b.OnClick.calls.push_back({object, operation, {}, false});
  return b;
}

GameObject& CreativeDialog(GameObject& canvas, const std::string& name, const std::string& title, glm::vec2 size) {
  glm::vec4 opaque = ui::palette::Panel;
  opaque.w = 0.97f;
  auto& card = ui::AddPanel(canvas, name, {ui::Anchor::Center, {0, 0}, size}, opaque, 18.0f);
  card.Shadow = 12.0f;
  auto& t = ui::AddText(card.gameObject(), "Title", {ui::Anchor::Top, {0, 16}, {size.x - 40, 34}}, title, 24.0f,
                        ui::TextAnchor::MiddleCenter);
  t.Bold = true;
  return card.gameObject();
}

void BuildCreativeInterface(lark::Scene& scene, CustomEnvironment& env, ShareGUI& share, GameObject& canvas) {
  (void)scene;
  const std::string c = kCreativeController;
  const std::string s = kCreativeInterface;
  // Edit mode: the catalogue strip on the left, the tools along the bottom.
  auto& edit = ui::AddGroup(canvas, "Edit Controls", {ui::Anchor::Center, {0, 0}, {0, 0}});
  edit.FindComponent<ui::RectPlacement>()->Stretch();
  auto& strip = ui::AddPanel(edit, "Catalogue", {ui::Anchor::Left, {10, 8}, {120, 290}}, ui::palette::Panel, 16.0f);
  GameObject& st = strip.gameObject();
  ui::AddText(st, "Title", {ui::Anchor::Top, {0, 8}, {116, 24}}, "Catalogue", 16.0f, ui::TextAnchor::MiddleCenter)
      .Bold = true;
  CreativeButton(st, "Previous", {ui::Anchor::Top, {0, 36}, {56, 38}}, "", "arrow_up", c, "CustomEnvironment.PrevItem");
  auto& preview = ui::AddImage(st, "Preview", {ui::Anchor::Center, {0, 6}, {100, 100}}, ItemPreviewPicture(0));
  env.CurrentItemPreview = &preview;
  CreativeButton(st, "Next", {ui::Anchor::Bottom, {0, -40}, {56, 38}}, "", "arrow_down", c,
                 "CustomEnvironment.NextItem");
  auto& counter = ui::AddText(st, "Counter", {ui::Anchor::Bottom, {0, -10}, {116, 24}}, "0/300", 16.0f,
                              ui::TextAnchor::MiddleCenter);
  env.ObjectCounter = &counter;

  auto& tools = ui::AddPanel(edit, "Tools", {ui::Anchor::Bottom, {0, -8}, {600, 58}}, ui::palette::Panel, 16.0f);
  GameObject& tt = tools.gameObject();
  const float w = 108, gap = 117;
  CreativeButton(tt, "Undo", {ui::Anchor::Left, {8, 0}, {w, 42}}, "Undo", "arrow_left", c,
                 "CustomEnvironment.UndoPlacement");
  CreativeButton(tt, "Clear", {ui::Anchor::Left, {8 + gap, 0}, {w, 42}}, "Clear", "close", c,
                 "CustomEnvironment.ShowDeleteQuestion");
  CreativeButton(tt, "Ground", {ui::Anchor::Left, {8 + 2 * gap, 0}, {w, 42}}, "Ground", "sun", c,
                 "CustomEnvironment.ChangeTerrain");
  CreativeButton(tt, "Share", {ui::Anchor::Left, {8 + 3 * gap, 0}, {w, 42}}, "Share", "menu", s,
                 "ShareGUI.ShowShareGUI");
  CreativeButton(tt, "Import", {ui::Anchor::Left, {8 + 4 * gap, 0}, {w, 42}}, "Import", "check", s,
                 "ShareGUI.ShowImportGUI");
  env.CanvasItemsEdit = {&edit};

  // Always shown: the edit/play switch and the way out.
  auto& mode = CreativeButton(canvas, "EditButton", {ui::Anchor::TopRight, {-12, 10}, {140, 44}}, "Edit / Play", "play",
                              c, "CustomEnvironment.ToggleEditPlayMode", ui::palette::Accent);
  env.EditButton = &mode.gameObject();
  CreativeButton(canvas, "MenuButton", {ui::Anchor::TopLeft, {10, 10}, {120, 44}}, "Menu", "arrow_left", c,
                 "CustomEnvironment.ShowConfirmExit");
  auto& play = ui::AddGroup(canvas, "Play Controls", {ui::Anchor::Top, {0, 10}, {320, 44}});
  ui::AddText(play, "Hint", {ui::Anchor::Center, {0, 0}, {320, 44}}, "Driving your layout", 20.0f,
              ui::TextAnchor::MiddleCenter);
  env.CanvasItemsPlay = {&play};

  // Dialogs.
  GameObject& del = CreativeDialog(canvas, "Delete Question", "Remove everything placed?", {440, 170});
  CreativeButton(del, "Yes", {ui::Anchor::Bottom, {-95, -18}, {170, 44}}, "Remove all", "close", c,
                 "CustomEnvironment.ClearAll", ui::palette::Warn);
  CreativeButton(del, "No", {ui::Anchor::Bottom, {95, -18}, {170, 44}}, "Keep", "check", c,
                 "CustomEnvironment.HideDeleteQuestion");
  env.DeleteQuestion = &del;
  GameObject& exit = CreativeDialog(canvas, "Exit Question", "Leave the creative mode?", {560, 170});
  CreativeButton(exit, "SaveAndLeave", {ui::Anchor::Bottom, {-180, -18}, {170, 44}}, "Save and leave", "check", c,
                 "CustomEnvironment.RequestSaveAndQuit", ui::palette::Accent);
  CreativeButton(exit, "Leave", {ui::Anchor::Bottom, {0, -18}, {170, 44}}, "Leave", "arrow_left", c,
                 "CustomEnvironment.BackToMenu");
  CreativeButton(exit, "Stay", {ui::Anchor::Bottom, {180, -18}, {170, 44}}, "Stay", "close", c,
                 "CustomEnvironment.HideConfirmExit");
  env.ConfirmExitGUI = &exit;
  exit.SetActiveFlag(false);

  // Share and import.
  GameObject& shareWin = CreativeDialog(canvas, "Share Window", "Share this layout", {620, 240});
  ui::AddText(shareWin, "Hint", {ui::Anchor::Top, {0, 56}, {580, 26}},
              "Copy the code and send it to a friend: they paste it under Import.", 15.0f, ui::TextAnchor::MiddleCenter)
      .Color = ui::palette::TextDim;
  auto& code = ui::AddInputField(shareWin, "Code", {ui::Anchor::Top, {0, 94}, {580, 44}});
  code.Editable = false;
  code.FontSize = 16.0f;
  CreativeButton(shareWin, "Copy", {ui::Anchor::Bottom, {-95, -18}, {170, 44}}, "Copy", "check", s, "ShareGUI.CopyText",
                 ui::palette::Accent);
  CreativeButton(shareWin, "Close", {ui::Anchor::Bottom, {95, -18}, {170, 44}}, "Close", "close", s,
                 "ShareGUI.HideShareGUI");
  GameObject& importWin = CreativeDialog(canvas, "Import Window", "Load a shared layout", {620, 270});
  auto& paste = ui::AddInputField(importWin, "Paste", {ui::Anchor::Top, {0, 60}, {580, 44}}, "Paste a share code here");
  paste.FontSize = 16.0f;
  auto& message =
      ui::AddText(importWin, "Message", {ui::Anchor::Top, {0, 112}, {580, 64}}, "", 15.0f, ui::TextAnchor::UpperCenter);
  message.Color = ui::palette::Warn;
  CreativeButton(importWin, "PasteButton", {ui::Anchor::Bottom, {-185, -18}, {170, 44}}, "Paste", "menu", s,
                 "ShareGUI.PasteText");
  CreativeButton(importWin, "Load", {ui::Anchor::Bottom, {0, -18}, {170, 44}}, "Load", "check", s,
                 "ShareGUI.StartImport", ui::palette::Accent);
  CreativeButton(importWin, "Close", {ui::Anchor::Bottom, {185, -18}, {170, 44}}, "Close", "close", s,
                 "ShareGUI.HideShareGUI");
  share.ShareLevelGUI = &shareWin;
  share.ImportLevelGUI = &importWin;
  share.ShareLevelText = &code;
  share.ImportLevelText = &paste;
  share.ImportMessage = &message;
  shareWin.SetActiveFlag(false);
  importWin.SetActiveFlag(false);
  del.SetActiveFlag(false);

  auto& loading =
      ui::AddPanel(canvas, "Loading", {ui::Anchor::Center, {0, 0}, {0, 0}}, {0.055f, 0.075f, 0.105f, 0.9f}, 0.0f);
  loading.gameObject().FindComponent<ui::RectPlacement>()->Stretch();
  ui::AddText(loading.gameObject(), "Text", {ui::Anchor::Center, {0, 0}, {400, 60}}, "Loading", 30.0f,
              ui::TextAnchor::MiddleCenter);
  env.Loading = &loading.gameObject();
  loading.gameObject().SetActiveFlag(false);
}

}  // namespace

void BuildCustomEnvironment(lark::Scene& scene) {
  auto& world = Make("World");
  BuildCreativeSky(world);

  auto& controllerObj = Make(kCreativeController);
  controllerObj.tag = tags::CustomEnvironment;
  auto& env = controllerObj.AddComponent<CustomEnvironment>();
  env.CustomEnvironmentObject = &world;
  env.GroundTerrainTextures = CreativeGroundChoices();
  env.GroundTextures = {"Grass", "Meadow", "Sand", "Snow", "Earth"};
  env.EnvironmentItems = CreativeItemTemplates();
  for (std::size_t i = 0; i < env.EnvironmentItems.size(); ++i)
    env.ItemPreview.push_back(ItemPreviewPicture(static_cast<int>(i)));

  auto& tracks = Make("Premade Tracks", &world);
  auto& grounds = Make("Terrains", &world);
  const auto& all = creative::PremadeTracks();
  for (std::size_t t = 0; t < all.size(); ++t) {
    const PremadeTrack& track = all[t];
    auto& root = Make("Track " + std::to_string(t) + " " + track.title, &tracks);
    env.PremadeTracks.push_back(&root);
    env.MainSplines.push_back(&BuildCreativeLine(root, names::MainSpline, track.points));
    if (track.opposite)
      env.OppositeSplines.push_back(&BuildCreativeLine(root, "OppositeSpline", creative::OppositePoints(track)));
    auto& markers = Make("Track Markers", &root);
    BuildCreativeMarkers(markers, track.points);
    env.ModifyTrackControllers.push_back(&markers);
    env.Terrains.push_back(&BuildCreativeGround(grounds, static_cast<int>(t), track, env.GroundTerrainTextures));
    // Only the first track shows until the controller picks the requested one.
    root.SetActiveFlag(t == 0);
    env.Terrains.back()->SetActiveFlag(t == 0);
  }

  // The engine standing on the selected track's main line.
  auto& train = Make("Train", &world);
  auto& follower = train.AddComponent<lark::SplineFollower>();
  follower.SetSpline(env.MainSplines.front().Get());
  follower.PositionMode = lark::SplinePositionUnit::WorldUnits;
  follower.SetAbsolutePosition(40.0f);
  follower.Direction = lark::SplineDirection::Forward;
  env.SplineWalkers = {&follower};
  if (lark::TemplateRef engine = EngineTemplate(kCreativeEngine))
    lark::Runtime::Get().CreateFromTemplate(*engine, &train);
  else
    lark::Log::Error("CustomEnvironment: the roster has no model for engine " + std::to_string(kCreativeEngine));

  auto& items = Make(names::ItemContainer, &world);
  env.EnvironmentParentObject = &items;
  auto& start = Make("Starting Item Position", &world);
  start.transform.SetLocalPosition({0.0f, -50.0f, -400.0f});
  env.StartingItemPos = &start;
  env.startingPosition = &start;

  auto& cameraObj = Make("Editor Camera");
  cameraObj.tag = tags::MainCamera;
  cameraObj.transform.SetLocalPosition({0.0f, 95.0f, 215.0f});
  cameraObj.transform.LookAt({0.0f, 0.0f, 20.0f});
  auto& camera = cameraObj.AddComponent<lark::Camera>();
  camera.verticalFov = 55.0f;
  camera.nearDistance = 0.5f;
  camera.farDistance = 2000.0f;
  cameraObj.AddComponent<lark::AudioListener>();

  auto& loader = Make("SceneLoader");
  loader.tag = tags::SceneLoader;
  loader.AddComponent<SceneLoader>();

  GameObject& canvas = ui::AddCanvas(kCreativeInterface);
  auto& share = canvas.AddComponent<ShareGUI>();
  share.MyCustomEnvironment = &env;
  env.MyShareGUI = &share;
  BuildCreativeInterface(scene, env, share, canvas);
}

void BuildTrackChooser(lark::Scene& scene) {
  (void)scene;
  auto& cameraObj = Make("Main Camera");
  cameraObj.tag = tags::MainCamera;
  auto& camera = cameraObj.AddComponent<lark::Camera>();
  camera.clearMode = lark::CameraClear::SolidColor;
  camera.backgroundColor = {0.10f, 0.15f, 0.22f, 1.0f};

  auto& screen = Make("Screen");
  auto& selector = screen.AddComponent<TrackSelector>();
  const auto& all = creative::PremadeTracks();
  for (std::size_t t = 0; t < all.size(); ++t) {
    selector.TrackSprites.push_back(creative::TrackPicture(static_cast<int>(t)));
    selector.TrackNames.push_back(all[t].title);
  }
  GameObject& canvas = ui::AddCanvas("Interface");
  auto& title = ui::AddText(canvas, "Title", {ui::Anchor::Top, {0, 14}, {600, 40}}, "Choose a Track", 30.0f,
                            ui::TextAnchor::MiddleCenter);
  title.Bold = true;
  auto& frame = ui::AddPanel(canvas, "Frame", {ui::Anchor::Center, {0, -8}, {600, 330}}, ui::palette::Panel, 20.0f);
  auto& preview = ui::AddImage(frame.gameObject(), "Preview", {ui::Anchor::Center, {0, -18}, {568, 284}},
                               selector.TrackSprites.front());
  selector.PreviewImage = &preview;
  auto& name = ui::AddText(frame.gameObject(), "TrackName", {ui::Anchor::Bottom, {0, -6}, {560, 30}}, "", 22.0f,
                           ui::TextAnchor::MiddleCenter);
  name.Bold = true;
  selector.TrackNameText = &name;
  const std::string o = "Screen";
  CreativeButton(canvas, "Prev", {ui::Anchor::Center, {-352, -8}, {56, 56}}, "", "arrow_left", o,
                 "TrackSelector.PrevTrack");
  CreativeButton(canvas, "Next", {ui::Anchor::Center, {352, -8}, {56, 56}}, "", "arrow_right", o,
                 "TrackSelector.NextTrack");
  CreativeButton(canvas, "Back", {ui::Anchor::Bottom, {-200, -14}, {170, 46}}, "Back", "arrow_left", o,
                 "TrackSelector.BackToMenu");
  CreativeButton(canvas, "DeleteAll", {ui::Anchor::Bottom, {0, -14}, {170, 46}}, "Delete all", "close", o,
                 "TrackSelector.ShowClearQuestion", ui::palette::Warn);
  CreativeButton(canvas, "Start", {ui::Anchor::Bottom, {200, -14}, {170, 46}}, "Start", "play", o,
                 "TrackSelector.StartCustomizationLevel", ui::palette::Accent);
  GameObject& question = CreativeDialog(canvas, "Clear Question", "Delete every saved layout?", {480, 170});
  CreativeButton(question, "Yes", {ui::Anchor::Bottom, {-100, -18}, {180, 44}}, "Delete all", "close", o,
                 "TrackSelector.ClearAllEnvironments", ui::palette::Warn);
  CreativeButton(question, "No", {ui::Anchor::Bottom, {100, -18}, {180, 44}}, "Keep", "check", o,
                 "TrackSelector.HideClearQuestion");
  selector.ClearQuestion = &question;
}

}  // namespace larkspur::content
