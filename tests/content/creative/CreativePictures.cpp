// The creative mode's pictures, drawn by the game's renderer. They need a display and are made
// only on request:
//   LARKSPUR_PICTURES_DIR=docs/screenshots xvfb-run -a -s "-screen 0 1280x720x24"
//       build/tests/test_content_creative --gtest_filter='CreativePictures.*'
// Previews writes the catalogue's previews (data/ui/creative/item-<index>.png) and the
// selector's track pictures (data/ui/creative/track-<index>.png) into the source tree; Screens
// writes creative-track-<index>.png, creative-share.png and track-chooser.png into the pictures
// folder. Each is checked for structure only: something is drawn over the backdrop.
#include <gtest/gtest.h>

#include <filesystem>

#include "PictureWindow.h"
#include "app/Application.h"
#include "core/Runtime.h"
#include "creative/CreativeCatalogue.h"
#include "creative/CreativeTracks.h"
#include "creative/CustomEnvironment.h"
#include "creative/ShareGUI.h"
#include "foundation/SceneCatalogue.h"
#include "foundation/StoredKeys.h"
#include "render/Atmosphere.h"
#include "render/Camera.h"
#include "render/Image.h"
#include "render/Light.h"
#include "render/MeshRenderer.h"
#include "render/Outline.h"
#include "render/Renderer.h"
#include "store/SettingsStore.h"

namespace larkspur::content {
namespace {

constexpr int kPreviewSize = 256;

std::string DataPath(const std::string& picture) { return std::string(LARK_SOURCE_ROOT) + "/data/" + picture; }

// How far a picture's pixels stray from its corner colour: something stands on the backdrop.
float Spread(const lark::Image& img) {
  const glm::u8vec4 corner = img.At(0, 0);
  double sum = 0;
  for (int y = 0; y < img.height; y += 2)
    for (int x = 0; x < img.width; x += 2) {
      const glm::u8vec4 c = img.At(x, y);
      sum += std::abs(c.r - corner.r) + std::abs(c.g - corner.g) + std::abs(c.b - corner.b);
    }
  return static_cast<float>(sum / (img.width * img.height / 4.0) / 255.0);
}

TEST(CreativePictures, Previews) {
  const std::filesystem::path dir = larkspur::test::PicturesDir();
  if (dir.empty()) GTEST_SKIP() << "set LARKSPUR_PICTURES_DIR and run under a display";
  larkspur::test::PictureWindow window("lark-creative-previews");
  ASSERT_TRUE(window.app().Open());
  auto& rt = lark::Runtime::Get();
  // A studio: a soft sky, a sun over the left shoulder, one item at a time.
  rt.RegisterScene({"CreativeStudio", 990, "", [](lark::Scene& s) {
                      lark::Atmosphere::Reset();
                      lark::Atmosphere::skybox = lark::Material::Sky(lark::SkyPreset::Day);
                      auto& sun = s.CreateObject("Sun");
                      sun.transform.SetLocalEulerAngles({-40.0f, -35.0f, 0.0f});
                      auto& light = sun.AddComponent<lark::Light>();
                      light.type = lark::LightType::Directional;
                      light.intensity = 1.25f;
                      lark::Atmosphere::sun = &light;
                      auto& cam = s.CreateObject("Camera");
                      cam.AddComponent<lark::Camera>().verticalFov = 30.0f;
                    }});
  ASSERT_TRUE(rt.LoadScene("CreativeStudio"));
  window.app().RunFrame(1.0 / 60);
  lark::Camera* camera = rt.FindFirst<lark::Camera>();
  const auto& templates = CreativeItemTemplates();
  for (std::size_t k = 0; k < templates.size(); ++k) {
    lark::GameObject& item = rt.CreateFromTemplate(*templates[k]);
    window.app().RunFrame(1.0 / 60);
    lark::Bounds b;
    for (auto* r : item.FindAllInTree<lark::MeshRenderer>()) {
      const lark::Bounds rb = r->bounds();
      b.Encapsulate(rb.min);
      b.Encapsulate(rb.max);
    }
    const float radius = std::max(0.5f, glm::length(b.extents()));
    const glm::vec3 view = glm::normalize(glm::vec3(1.0f, 0.55f, -1.2f));
    camera->gameObject().transform.SetPosition(b.center() + view * radius / std::sin(glm::radians(15.0f)) * 1.05f);
    camera->gameObject().transform.LookAt(b.center());
    camera->nearDistance = radius * 0.2f;
    camera->farDistance = radius * 20.0f;
    const lark::Image img = lark::Renderer::Get().RenderToImage(*camera, kPreviewSize, kPreviewSize);
    EXPECT_GT(Spread(img), 0.04f) << CreativeCatalogue()[k].name;
    ASSERT_TRUE(lark::WritePng(DataPath(ItemPreviewPicture(static_cast<int>(k))), img));
    rt.DestroyAtOnce(item);
  }
}

struct Shot {
  std::string file;
  int track;
  bool share;
  bool fromAbove;  // the selector's picture: the whole loop from high above
};

TEST(CreativePictures, Screens) {
  const std::filesystem::path dir = larkspur::test::PicturesDir();
  if (dir.empty()) GTEST_SKIP() << "set LARKSPUR_PICTURES_DIR and run under a display";
  larkspur::test::PictureWindow window("lark-creative-screens");
  lark::Application& app = window.app();
  ASSERT_TRUE(app.Open());
  auto& rt = lark::Runtime::Get();
  std::vector<Shot> shots;
  for (int t = 0; t < static_cast<int>(creative::PremadeTracks().size()); ++t) {
    shots.push_back({DataPath(creative::TrackPicture(t)), t, false, true});
    shots.push_back({(dir / ("creative-track-" + std::to_string(t) + ".png")).string(), t, false, false});
  }
  shots.push_back({(dir / "creative-share.png").string(), 0, true, false});
  for (const Shot& s : shots) {
    lark::SettingsStore::SetInt(keys::TrackRequested, s.track);
    ASSERT_TRUE(rt.LoadScene(scenes::CustomEnvironment));
    for (int i = 0; i < 4; ++i) app.RunFrame(1.0 / 60);
    auto* env = rt.FindFirst<CustomEnvironment>();
    ASSERT_TRUE(env);
    ASSERT_EQ(env->TrackIndex, s.track);
    // A few items round the line, so the picture shows what the mode is for.
    const auto& points = creative::PremadeTracks()[static_cast<std::size_t>(s.track)].points;
    const int kinds[] = {1, 6, 7, 9, 0, 15, 12, 8, 2, 20, 13, 18};
    for (std::size_t i = 0; i < points.size(); ++i) {
      const glm::vec3 inward = -glm::normalize(glm::vec3(points[i].x, 0, points[i].z));
      env->PlaceItem(kinds[i % 12], points[i] + inward * (i % 2 ? 22.0f : 16.0f), 30.0f * static_cast<float>(i));
    }
    env->UpdateScreenCounter();
    // The barn nearest the camera is picked up: its outline shows.
    if (!s.fromAbove && !s.share && s.track == 0) env->UndoStack[6]->FindComponent<lark::Outline>()->SetEnabled(true);
    lark::GameObject* cam = lark::FindTagged("MainCamera");
    // The editor's view from behind the loop's near side, higher for a larger loop.
    float nearSide = 0.0f;
    for (const glm::vec3& p : points) nearSide = std::max(nearSide, p.z);
    cam->transform.SetPosition({0.0f, nearSide * 0.55f + 30.0f, nearSide + 110.0f});
    cam->transform.LookAt({0.0f, 0.0f, nearSide * 0.1f});
    if (s.fromAbove) {
      cam->transform.SetPosition({0.0f, 2.0f * nearSide, 1.7f * nearSide});
      cam->transform.LookAt({0.0f, 0.0f, 10.0f});
      for (int i = 0; i < 3; ++i) app.RunFrame(1.0 / 60);
      const lark::Image img = lark::Renderer::Get().RenderToImage(*cam->FindComponent<lark::Camera>(), 720, 360);
      EXPECT_GT(Spread(img), 0.05f) << s.file;
      ASSERT_TRUE(lark::WritePng(s.file, img));
      continue;
    }
    if (s.share) env->MyShareGUI->ShowShareGUI();
    for (int i = 0; i < 3; ++i) app.RunFrame(1.0 / 60);
    app.RequestScreenshot(s.file);
    app.RunFrame(1.0 / 60);
    ASSERT_EQ(app.lastScreenshot(), s.file);
    lark::Image img;
    ASSERT_TRUE(lark::ReadImageFile(s.file, img)) << s.file;
    EXPECT_GT(Spread(img), 0.05f) << s.file;
  }
  // The selector, with the pictures made above.
  ASSERT_TRUE(rt.LoadScene(scenes::TrackChooser));
  for (int i = 0; i < 4; ++i) app.RunFrame(1.0 / 60);
  const std::string chooser = (dir / "track-chooser.png").string();
  app.RequestScreenshot(chooser);
  app.RunFrame(1.0 / 60);
  ASSERT_EQ(app.lastScreenshot(), chooser);
}

}  // namespace
}  // namespace larkspur::content
