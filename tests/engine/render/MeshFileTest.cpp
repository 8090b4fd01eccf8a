#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/Log.h"
#include "render/MeshFile.h"
#include "render/Texture.h"

namespace lark {
namespace {

TEST(MeshFile, ReadsFacesNormalsAndMaterialsAsSubMeshes) {
  const char* text =
      "# two quads\n"
      "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 2 0 0\nv 2 1 0\n"
      "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
      "vn 0 0 1\n"
      "usemtl red\n"
      "f 1/1/1 2/2/1 3/3/1 4/4/1\n"
      "usemtl blue\n"
      "f 2/1/1 5/2/1 6/3/1 3/4/1\n";
  Mesh m;
  std::string why;
  ASSERT_TRUE(ParseObj(text, m, &why)) << why;
  EXPECT_EQ(m.triangleCount(), 4u);
  ASSERT_EQ(m.subMeshCount(), 2);
  EXPECT_EQ(m.GetSubMesh(0).indexCount, 6u);
  EXPECT_EQ(m.GetSubMesh(1).indexStart, 6u);
  EXPECT_TRUE(m.Validate(&why)) << why;
  EXPECT_EQ(m.normals.front(), glm::vec3(0, 0, 1));
}

TEST(MeshFile, MalformedTextNamesTheLine) {
  struct Case {
    const char* text;
    const char* expect;
  };
  const Case cases[] = {
      {"v 0 0 0\nv 1 0 0\nf 1 2 3\n", "line 3"},
      {"v 0 0\n", "line 1"},
      {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 x\n", "line 4"},
      {"v 0 0 0\nv 1 0 0\nf 1 2\n", "line 3"},
      {"# nothing\n", "no faces"},
  };
  for (const auto& c : cases) {
    Mesh m;
    std::string why;
    EXPECT_FALSE(ParseObj(c.text, m, &why)) << c.text;
    EXPECT_NE(why.find(c.expect), std::string::npos) << c.text << " -> " << why;
  }
}

class FileFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("larkspur-render-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Log::ClearCaptured();
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  }
  int ErrorsNaming(const std::string& what) {
    int n = 0;
    for (auto& l : Log::TakeCaptured()) n += l.level == LogLevel::Error && l.text.find(what) != std::string::npos;
    return n;
  }
  std::filesystem::path dir;
};

TEST_F(FileFixture, BrokenMeshFileGivesOneErrorAndAPlaceholder) {
  std::string path = Write("broken.obj", "v 0 0 0\nf 1 2 3\n");
  MeshPtr m = LoadMesh(path);
  ASSERT_TRUE(m);
  EXPECT_TRUE(m->placeholder);
  EXPECT_GT(m->triangleCount(), 0u) << "the placeholder is drawn";
  EXPECT_EQ(ErrorsNaming("broken.obj"), 1);
  MeshPtr again = LoadMesh(path);
  EXPECT_EQ(again, m) << "read once and shared";
  EXPECT_EQ(ErrorsNaming("broken.obj"), 0);
  MeshPtr missing = LoadMesh((dir / "missing.obj").string());
  EXPECT_TRUE(missing->placeholder);
  EXPECT_EQ(ErrorsNaming("missing.obj"), 1);
}

TEST_F(FileFixture, BrokenTextureFileGivesOneErrorAndAPlaceholder) {
  std::string path = Write("broken.png", "this is not a picture");
  TexturePtr t = Texture::Load(path);
  ASSERT_TRUE(t);
  EXPECT_TRUE(t->placeholder);
  EXPECT_GT(t->width(), 0);
  EXPECT_EQ(ErrorsNaming("broken.png"), 1);
  Texture::Load(path);
  EXPECT_EQ(ErrorsNaming("broken.png"), 0);
}

TEST_F(FileFixture, PngRoundTrip) {
  Image img(3, 2, {10, 20, 30, 255});
  img.Set(2, 1, {200, 100, 50, 255});
  std::string path = (dir / "sub" / "shot.png").string();
  ASSERT_TRUE(WritePng(path, img));
  Image back;
  ASSERT_TRUE(ReadImageFile(path, back));
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.At(2, 1), glm::u8vec4(200, 100, 50, 255));
  EXPECT_EQ(back.At(0, 0), glm::u8vec4(10, 20, 30, 255));
}

}  // namespace
}  // namespace lark
