// Makes the menu's pictures and looks at the menu in a real window. Needs a display with
// OpenGL 3.3 (see tools/README.md):
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/tools/menu-pictures [--gtest_filter='MenuPictures.Screenshots']
//
// SlotPictures writes data/ui/levels/<scene>.png for every carousel slot: a render of each
// level the build has, from ahead of its player's train, and a painted poster for the others.
// Screenshots writes docs/screenshots/menu-slot00.png, menu-slot02.png and menu-loading.png
// and checks them for structure (the backdrop, the slot picture, the buttons, the loading
// picture covering the menu are there), never pixel by pixel. WindowShapes writes
// menu-800x480.png, menu-1280x400.png and menu-480x800.png: the title over the sky and every
// button inside the window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/Application.h"
#include "core/Log.h"
#include "core/Paths.h"
#include "core/Runtime.h"
#include "foundation/SceneContract.h"
#include "foundation/StoredKeys.h"
#include "menu/Menu3D.h"
#include "menu/MenuScene.h"
#include "menu/MenuTexts.h"
#include "menu/SlotPosters.h"
#include "render/Camera.h"
#include "render/Image.h"
#include "render/Renderer.h"
#include "store/SettingsStore.h"
#include "text/Localization.h"
#include "ui/RectPlacement.h"
#include "ui/UiSystem.h"

namespace larkspur::test {
namespace {

std::string SourcePath(const std::string& relative) { return std::string(LARK_SOURCE_ROOT) + "/" + relative; }

// A window with a GL context for the whole program (one per process is enough).
lark::Application* Window() {
  static std::unique_ptr<lark::Application> app = [] {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return std::unique_ptr<lark::Application>();
    lark::ApplicationOptions o;
    o.headless = false;
    o.width = 1280;
    o.height = 720;
    o.vsync = false;
    o.resizable = false;
    o.title = "Larkspur menu pictures";
    auto a = std::make_unique<lark::Application>(o);
    if (!a->Open()) a.reset();
    return a;
  }();
  return app.get();
}

// Mean colour and a rough count of distinct colours in a part of a picture (fractions).
struct Region {
  glm::vec3 mean{0.0f};
  int colours = 0;
};
Region Measure(const lark::Image& img, float x0, float y0, float x1, float y1) {
  Region r;
  std::vector<bool> seen(4096, false);
  glm::dvec3 sum(0.0);
  int n = 0;
  for (int y = int(y0 * img.height); y < int(y1 * img.height); ++y) {
    for (int x = int(x0 * img.width); x < int(x1 * img.width); ++x) {
      glm::u8vec4 c = img.At(x, y);
      sum += glm::dvec3(c.x, c.y, c.z) / 255.0;
      ++n;
      int key = (c.x >> 4) << 8 | (c.y >> 4) << 4 | (c.z >> 4);
      if (!seen[key]) seen[key] = true, ++r.colours;
    }
  }
  if (n) r.mean = glm::vec3(sum / double(n));
  return r;
}

// A level seen from beside and above its player's train, looking along it.
lark::Image RenderLevel(const std::string& scene, lark::Application& app) {
  auto& rt = lark::Runtime::Get();
  if (!rt.LoadScene(scene)) return {};
  for (int i = 0; i < 4; ++i) app.RunFrame(1.0 / 30.0);
  lark::GameObject* train = rt.FindTagged(tags::Player);
  if (!train) {
    // A scene without a player's train (the creative mode) is shown from its own camera.
    lark::Camera* own = lark::Camera::current();
    if (!own) return {};
    return lark::Renderer::Get().RenderToImage(*own, content::kSlotPictureWidth, content::kSlotPictureHeight);
  }
  for (lark::Camera* c : lark::Camera::All()) c->SetEnabled(false);
  auto& camObj = rt.CreateObject("Slot Picture Camera");
  auto& cam = camObj.AddComponent<lark::Camera>();
  cam.verticalFov = 45.0f;
  cam.nearDistance = 0.5f;
  cam.farDistance = 2000.0f;
  const glm::vec3 p = train->transform.position(), f = train->transform.forward(), r = train->transform.right();
  // Ahead of the engine and off to its right, a little above it: the engine's face and the
  // line behind it.
  camObj.transform.SetPosition(p + f * 30.0f + r * 17.0f + glm::vec3(0, 7.0f, 0));
  camObj.transform.LookAt(p - f * 8.0f + glm::vec3(0, 2.0f, 0));
  app.RunFrame(1.0 / 30.0);
  return lark::Renderer::Get().RenderToImage(cam, content::kSlotPictureWidth, content::kSlotPictureHeight);
}

TEST(MenuPictures, SlotPictures) {
  lark::Log::SetEcho(true);
  lark::Localization::SetLanguage("en");
  lark::Application* app = Window();
  for (int slot = 0; slot < Menu3D::kSlotCount; ++slot) {
    const LevelSlot& s = Menu3D::Catalogue()[static_cast<std::size_t>(slot)];
    const std::string path = SourcePath("data/" + content::SlotPicture(slot));
    lark::Image picture;
    if (s.sceneName && lark::Runtime::Get().FindSceneEntry(s.sceneName) && !Menu3D::IsWebPageSlot(slot)) {
      ASSERT_NE(app, nullptr) << s.sceneName << " is built: its picture is a render, which needs a display";
      picture = RenderLevel(s.sceneName, *app);
      ASSERT_FALSE(picture.empty()) << "could not render " << s.sceneName;
      Region all = Measure(picture, 0, 0, 1, 1);
      EXPECT_GT(all.colours, 60) << s.sceneName << " rendered flat";
      lark::Runtime::Reset();
    } else {
      const std::string band = Menu3D::IsWebPageSlot(slot) ? "" : "Coming soon";
      picture = content::PaintSlotPoster(slot, MenuText(s.labelKey), band);
    }
    ASSERT_TRUE(lark::WritePng(path, picture)) << path;
    std::printf("wrote %s\n", path.c_str());
  }
}

TEST(MenuPictures, Screenshots) {
  lark::Application* app = Window();
  if (!app) GTEST_SKIP() << "no display with OpenGL 3.3";
  const auto dir = std::filesystem::temp_directory_path() / "lark-menu-shots";
  std::filesystem::remove_all(dir);
  lark::SettingsStore::Open(dir.string());
  lark::Localization::SetLanguage("en");
  lark::Runtime::Reset();
  lark::Runtime::Get().RegisterScene({"Menu3d", content::kMenuBuildIndex, "", content::BuildMenu3d});
  ASSERT_TRUE(lark::Runtime::Get().LoadScene("Menu3d"));
  struct Shot {
    int slot;
    const char* file;
    float yaw;  // of the camera rig circling the train, degrees
  };
  for (auto shot :
       {Shot{0, "docs/screenshots/menu-slot00.png", 250.0f}, Shot{2, "docs/screenshots/menu-slot02.png", 215.0f}}) {
    for (int i = 0; i < 3; ++i) app->RunFrame(1.0 / 30.0);
    Menu3D* menu = lark::Runtime::Get().FindFirst<Menu3D>();
    ASSERT_NE(menu, nullptr);
    while (menu->CurrentLevel != shot.slot) menu->NextLevel();
    lark::GameObject* rig = lark::Runtime::Get().Find("Camera Rig");
    ASSERT_NE(rig, nullptr);
    rig->FindComponentNamed("CameraSwing")->SetEnabled(false);
    rig->transform.SetEulerAngles({0.0f, shot.yaw, 0.0f});
    for (int i = 0; i < 2; ++i) app->RunFrame(1.0 / 30.0);
    const std::string path = SourcePath(shot.file);
    app->RequestScreenshot(path);
    app->RunFrame(1.0 / 30.0);
    lark::Image img;
    ASSERT_TRUE(lark::ReadImageFile(path, img)) << path;
    // The slot picture (left of the middle), the sky above the backdrop, the button column.
    EXPECT_GT(Measure(img, 0.07f, 0.25f, 0.47f, 0.6f).colours, 40) << path;
    EXPECT_GT(Measure(img, 0.25f, 0.0f, 0.7f, 0.12f).mean.z, 0.45f) << path << ": no sky";
    Region column = Measure(img, 0.74f, 0.25f, 0.95f, 0.85f);
    EXPECT_GT(column.colours, 8) << path << ": no buttons";
    std::printf("wrote %s\n", path.c_str());
  }
  // The loading picture over everything.
  lark::Runtime::Get().FindFirst<Menu3D>()->SetLoading();
  const std::string loading = SourcePath("docs/screenshots/menu-loading.png");
  app->RequestScreenshot(loading);
  app->RunFrame(1.0 / 30.0);
  lark::Image img;
  ASSERT_TRUE(lark::ReadImageFile(loading, img)) << loading;
  EXPECT_LT(Measure(img, 0.0f, 0.0f, 1.0f, 0.2f).mean.x, 0.15f) << "the loading picture does not cover the menu";
  EXPECT_GT(Measure(img, 0.35f, 0.35f, 0.65f, 0.65f).colours, 3) << "the loading picture shows nothing";
  lark::Runtime::Reset();
  lark::ui::UiSystem::Shutdown();
  lark::SettingsStore::Close();
}

// A small, a short and an upright window: the title stands over the sky, not under the card,
// and the carousel's buttons and every screen's button are inside the picture and drawn.
TEST(MenuPictures, WindowShapes) {
  lark::Application* app = Window();
  if (!app) GTEST_SKIP() << "no display with OpenGL 3.3";
  const auto dir = std::filesystem::temp_directory_path() / "lark-menu-shapes";
  std::filesystem::remove_all(dir);
  lark::SettingsStore::Open(dir.string());
  lark::Localization::SetLanguage("en");
  struct Shape {
    int w, h;
  };
  for (const Shape shape : {Shape{800, 480}, Shape{1280, 400}, Shape{480, 800}}) {
    const std::string size = std::to_string(shape.w) + "x" + std::to_string(shape.h);
    SCOPED_TRACE(size);
    app->SetWindowSize(shape.w, shape.h);
    lark::Runtime::Reset();
    lark::Runtime::Get().RegisterScene({"Menu3d", content::kMenuBuildIndex, "", content::BuildMenu3d});
    ASSERT_TRUE(lark::Runtime::Get().LoadScene("Menu3d"));
    for (int i = 0; i < 4; ++i) app->RunFrame(1.0 / 30.0);
    const std::string path = SourcePath("docs/screenshots/menu-" + size + ".png");
    app->RequestScreenshot(path);
    app->RunFrame(1.0 / 30.0);
    lark::Image img;
    ASSERT_TRUE(lark::ReadImageFile(path, img)) << path;
    ASSERT_EQ(img.width, shape.w);
    // A widget's part of the picture, as fractions of it (after checking it is inside).
    auto regionOf = [&](const std::string& part) {
      lark::GameObject* obj = lark::Runtime::Get().Find("Menu Interface/" + part);
      if (!obj) {
        ADD_FAILURE() << "no " << part;
        return Region{};
      }
      const lark::ui::UiRect r = lark::ui::ScreenRectOf(*obj);
      EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max.x <= shape.w && r.max.y <= shape.h)
          << part << " leaves the window";
      const float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
      return Measure(img, std::max(r.min.x, 0.0f) / w, std::max(r.min.y, 0.0f) / h, std::min(r.max.x, w) / w,
                     std::min(r.max.y, h) / h);
    };
    EXPECT_GT(regionOf("Title").mean.z, 0.45f) << "the title is not over the sky";
    for (const char* part : {"Carousel/PrevButton", "Carousel/NextButton", "Carousel/StartButton",
                             "Screens/OptionButton", "Screens/MoreGamesButton"}) {
      EXPECT_GT(regionOf(part).colours, 6) << part << " is not drawn";
    }
    std::printf("wrote %s\n", path.c_str());
  }
  app->SetWindowSize(1280, 720);
  lark::Runtime::Reset();
  lark::ui::UiSystem::Shutdown();
  lark::SettingsStore::Close();
}

}  // namespace
}  // namespace larkspur::test
