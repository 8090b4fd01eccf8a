#pragma once
// Pictures that images and buttons show, by name:
//   - pictures registered in code (Register: RGBA pixels, e.g. a level picture rendered from
//     its scene),
//   - the built-in icons drawn as vector shapes at any size ("horn", "bell", "brake",
//     "camera", "weather", "lights", "doors_open", "doors_close", "couple", "decouple",
//     "switch_straight", "switch_curved", "engine", "cars", "menu", "info", "crane", and
//     more: see IconNames()),
//   - PNG files, named by their path under the data folder ("ui/slot_desert.png").
// A file that is missing or unreadable is reported once in one error line and shows nothing.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace lark::ui {

class Pictures {
 public:
  static void Register(const std::string& name, int width, int height, std::vector<std::uint8_t> rgba);
  static void Unregister(const std::string& name);
  // Whether the name gives a picture (loading a PNG if needed).
  static bool Exists(const std::string& name);
  static bool IsIcon(const std::string& name);
  // Pixel size of a picture; icons are 64 x 64; (0, 0) when unknown.
  static glm::ivec2 NativeSize(const std::string& name);
  static const std::vector<std::string>& IconNames();
  // Frees the GPU copies (the interface system calls it when the window goes away).
  static void ReleaseTextures();
};

}  // namespace lark::ui
