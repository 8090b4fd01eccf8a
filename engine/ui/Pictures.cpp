#include "ui/Pictures.h"

#include <epoxy/gl.h>
#include <stb_image.h>

#include <algorithm>
#include <map>

#include "core/Log.h"
#include "core/Paths.h"
#include "text/Utf8.h"
#include "ui/Icons.h"
#include "ui/UiDraw.h"
#include "ui/UiSystem.h"

namespace lark::ui {
namespace {

struct Entry {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  GLuint texture = 0;
  bool failed = false;  // a file that could not be read (reported once)
};

// Never destroyed: a window closed by a static owner at exit still releases its textures
// through it after every other static is gone.
std::map<std::string, Entry>& Table() {
  static auto* table = new std::map<std::string, Entry>;
  auto& t = *table;
  return t;
}

bool LooksLikeFile(const std::string& name) {
  const std::string lower = AsciiLower(name);
  return lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".png") == 0;
}

Entry* Find(const std::string& name) {
  auto& t = Table();
  if (auto it = t.find(name); it != t.end()) return it->second.failed ? nullptr : &it->second;
  if (!LooksLikeFile(name)) return nullptr;
  Entry e;
  const std::string path = name.front() == '/' ? name : AssetPath(name);
  int w = 0, h = 0, n = 0;
  stbi_uc* px = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!px) {
    Log::Error("Error in picture " + path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "cannot be read"));
    e.failed = true;
    t[name] = std::move(e);
    return nullptr;
  }
  e.width = w;
  e.height = h;
  e.rgba.assign(px, px + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  stbi_image_free(px);
  return &(t[name] = std::move(e));
}

GLuint TextureOf(Entry& e) {
  if (e.texture) return e.texture;
  glGenTextures(1, &e.texture);
  glBindTexture(GL_TEXTURE_2D, e.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, e.width, e.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, e.rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  return e.texture;
}

}  // namespace

void Pictures::Register(const std::string& name, int width, int height, std::vector<std::uint8_t> rgba) {
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    Log::Error("Error in picture '" + name + "': " + std::to_string(rgba.size()) + " bytes do not make " +
               std::to_string(width) + " x " + std::to_string(height) + " RGBA pixels");
    return;
  }
  Unregister(name);
  Entry e;
  e.width = width;
  e.height = height;
  e.rgba = std::move(rgba);
  Table()[name] = std::move(e);
}

void Pictures::Unregister(const std::string& name) {
  auto& t = Table();
  auto it = t.find(name);
  if (it == t.end()) return;
  if (it->second.texture && UiSystem::windowed()) glDeleteTextures(1, &it->second.texture);
  t.erase(it);
}

bool Pictures::IsIcon(const std::string& name) { return icons::Has(name); }

bool Pictures::Exists(const std::string& name) { return Find(name) != nullptr || icons::Has(name); }

glm::ivec2 Pictures::NativeSize(const std::string& name) {
  if (Entry* e = Find(name)) return glm::ivec2(e->width, e->height);
  if (icons::Has(name)) return glm::ivec2(64, 64);
  return glm::ivec2(0);
}

const std::vector<std::string>& Pictures::IconNames() { return icons::Names(); }

void Pictures::ReleaseTextures() {
  for (auto& [name, e] : Table()) {
    if (e.texture) glDeleteTextures(1, &e.texture);
    e.texture = 0;
  }
}

namespace draw {

bool Picture(ImDrawList* dl, const std::string& name, const UiRect& r, glm::vec4 color, bool preserveAspect,
             float alpha) {
  if (name.empty()) return false;
  if (Entry* e = Find(name)) {
    UiRect d = r;
    if (preserveAspect && e->width > 0 && e->height > 0) {
      const float aspect = static_cast<float>(e->width) / static_cast<float>(e->height);
      glm::vec2 size = r.size();
      if (size.x / std::max(size.y, 1e-3f) > aspect)
        size.x = size.y * aspect;
      else
        size.y = size.x / aspect;
      d.min = r.center() - size * 0.5f;
      d.max = d.min + size;
    }
    const ImTextureID tex = reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(TextureOf(*e)));
    dl->AddImage(tex, V(d.min), V(d.max), ImVec2(0, 0), ImVec2(1, 1), Col(color, alpha));
    return true;
  }
  const float size = std::min(r.width(), r.height());
  return icons::Draw(dl, name, V(r.center()), size, Col(color, alpha));
}

}  // namespace draw
}  // namespace lark::ui
