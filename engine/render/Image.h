#pragma once
// An 8-bit RGBA picture in memory, top row first, and PNG reading and writing.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace lark {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, top row first

  Image() = default;
  Image(int w, int h, glm::u8vec4 fill = glm::u8vec4(0, 0, 0, 255));
  bool empty() const { return width <= 0 || height <= 0; }
  glm::u8vec4 At(int x, int y) const;  // x from the left, y from the top
  void Set(int x, int y, glm::u8vec4 c);
};

// Writes a PNG file, creating missing folders; false (and one error line) when it cannot.
bool WritePng(const std::string& path, const Image& image);
// Reads a PNG/JPEG/BMP/TGA file; false (and `error` filled) when it is missing or unreadable.
bool ReadImageFile(const std::string& path, Image& out, std::string* error = nullptr);

}  // namespace lark
