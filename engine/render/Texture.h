#pragma once
// A picture used by materials. Pixels live in memory (RGBA8); the graphics copy is made
// and refreshed by the renderer. Colour textures are sRGB; data textures (splat maps) are not.
#include <functional>
#include <memory>
#include <string>

#include "render/Image.h"

namespace lark {

enum class TextureWrap { Repeat, Clamp };
enum class TextureFilter { Nearest, Bilinear, Trilinear };

class Texture {
 public:
  explicit Texture(std::string name = "Texture");
  Texture(std::string name, Image image);

  std::string name;
  Image image;
  bool srgb = true;
  TextureWrap wrap = TextureWrap::Repeat;
  TextureFilter filter = TextureFilter::Trilinear;
  bool placeholder = false;  // the stand-in for a picture file that could not be read

  int width() const { return image.width; }
  int height() const { return image.height; }
  void MarkChanged();
  std::uint64_t version() const { return version_; }
  std::uint64_t id() const { return id_; }

  // Reads a picture file (absolute, or relative to the data folder). A missing or unreadable
  // file logs one error naming it and gives the magenta-and-black placeholder. Files are
  // read once and shared.
  static std::shared_ptr<Texture> Load(const std::string& path);
  static std::shared_ptr<Texture> Placeholder();
  static std::shared_ptr<Texture> White();
  static std::shared_ptr<Texture> Solid(glm::vec4 color);
  // Fills a new texture from a function of (u, v) in 0..1 returning sRGB colour 0..1.
  static std::shared_ptr<Texture> Generate(const std::string& name, int width, int height,
                                           const std::function<glm::vec4(float u, float v)>& fn);
  // Soft round spot for particles: opaque centre fading to transparent edge.
  static std::shared_ptr<Texture> SoftCircle();
  // Billowy puff for smoke and steam.
  static std::shared_ptr<Texture> SmokePuff();
  // Tileable noise between two colours (ground, ballast, bark); `scale` is features per tile.
  static std::shared_ptr<Texture> Noise(const std::string& name, glm::vec4 dark, glm::vec4 light, float scale = 8.0f,
                                        int size = 128, std::uint32_t seed = 1);

 private:
  std::uint64_t id_;
  std::uint64_t version_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace lark
