#include "props/Graffiti.h"

#include <algorithm>
#include <cmath>

#include "foundation/RosterRecord.h"
#include "foundation/SceneContract.h"
#include "props/SceneKit.h"
#include "render/DecalProjector.h"
#include "render/MeshRenderer.h"
#include "sky/GraffitiController.h"
#include "train/TrainController.h"

namespace larkspur::content {

namespace {

using Stroke = std::vector<glm::vec2>;  // a pen line in a letter's 0..1 box, y up

// The letters the designs spell, as pen strokes.
std::vector<Stroke> Letter(char c) {
  switch (c) {
    case 'A': return {{{0, 0}, {0.5f, 1}, {1, 0}}, {{0.25f, 0.45f}, {0.75f, 0.45f}}};
    case 'E': return {{{0.85f, 1}, {0, 1}, {0, 0}, {0.85f, 0}}, {{0, 0.5f}, {0.6f, 0.5f}}};
    case 'K': return {{{0, 0}, {0, 1}}, {{0.85f, 1}, {0, 0.45f}, {0.9f, 0}}};
    case 'L': return {{{0, 1}, {0, 0}, {0.75f, 0}}};
    case 'O': {
      Stroke s;
      for (int i = 0; i <= 20; ++i) {
        const float a = i * 6.2832f / 20.0f;
        s.push_back({0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
      }
      return {s};
    }
    case 'P': return {{{0, 0}, {0, 1}, {0.7f, 1}, {0.9f, 0.8f}, {0.7f, 0.55f}, {0, 0.55f}}};
    case 'R': return {{{0, 0}, {0, 1}, {0.7f, 1}, {0.9f, 0.8f}, {0.7f, 0.55f}, {0, 0.55f}}, {{0.4f, 0.55f}, {0.9f, 0}}};
    case 'S':
      return {{{0.9f, 0.88f},
               {0.5f, 1},
               {0.1f, 0.85f},
               {0.15f, 0.6f},
               {0.85f, 0.42f},
               {0.9f, 0.15f},
               {0.45f, 0},
               {0.05f, 0.12f}}};
    case 'U': return {{{0, 1}, {0, 0.2f}, {0.3f, 0}, {0.7f, 0}, {1, 0.2f}, {1, 1}}};
    case 'Y': return {{{0, 1}, {0.5f, 0.5f}, {1, 1}}, {{0.5f, 0.5f}, {0.5f, 0}}};
    default: return {};
  }
}

// A picture drawn with round brushes, premultiplied by nothing: colour and coverage.
struct PaintCanvas {
  int w, h;
  std::vector<glm::vec4> px;
  PaintCanvas(int width, int height)
      : w(width), h(height), px(static_cast<std::size_t>(width * height), glm::vec4(0.0f)) {}
  void Dab(glm::vec2 p, float r, const glm::vec4& c) {
    for (int y = std::max(0, int(p.y - r - 1)); y <= std::min(h - 1, int(p.y + r + 1)); ++y) {
      for (int x = std::max(0, int(p.x - r - 1)); x <= std::min(w - 1, int(p.x + r + 1)); ++x) {
        if (glm::distance(glm::vec2(x + 0.5f, y + 0.5f), p) <= r) px[static_cast<std::size_t>(y * w + x)] = c;
      }
    }
  }
  void Line(glm::vec2 a, glm::vec2 b, float r, const glm::vec4& c) {
    const int steps = std::max(1, int(glm::distance(a, b) / std::max(0.5f, r * 0.4f)));
    for (int i = 0; i <= steps; ++i) Dab(glm::mix(a, b, float(i) / steps), r, c);
  }
  // Text in pen strokes: `origin` the first letter's bottom left, letters `size` high, slanted.
  void Write(const std::string& text, glm::vec2 origin, float size, float slant, float r, const glm::vec4& c,
             float advance = 0.95f) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      const glm::vec2 base = origin + glm::vec2(i * size * advance, std::sin(i * 1.7f) * size * 0.06f);
      for (const Stroke& s : Letter(text[i])) {
        for (std::size_t k = 0; k + 1 < s.size(); ++k) {
          auto at = [&](glm::vec2 q) { return base + glm::vec2((q.x * 0.8f + q.y * slant) * size, q.y * size); };
          Line(at(s[k]), at(s[k + 1]), r, c);
        }
      }
    }
  }
  lark::TexturePtr Texture(const std::string& name) const {
    return lark::Texture::Generate(name, w, h, [this](float u, float v) {
      const int x = std::clamp(int(u * w), 0, w - 1), y = std::clamp(int(v * h), 0, h - 1);
      return px[static_cast<std::size_t>(y * w + x)];
    });
  }
};

constexpr int kW = 256, kH = 128;

lark::TexturePtr Tag(const std::string& name, const std::string& text, const glm::vec4& colour) {
  PaintCanvas c(kW, kH);
  c.Write(text, {22, 36}, 58, 0.3f, 4.5f, colour, 0.85f);
  // Paint that ran: drips under a few strokes.
  for (float x : {48.0f, 110.0f, 170.0f}) c.Line({x, 40}, {x, 40 - 18 - std::fmod(x, 13.0f)}, 2.2f, colour);
  c.Line({18, 24}, {230, 30}, 3.0f, colour);  // the underline flourish
  return c.Texture(name);
}

lark::TexturePtr ThrowUp(const std::string& name, const std::string& text, const glm::vec4& fill,
                         const glm::vec4& outline) {
  PaintCanvas c(kW, kH);
  const glm::vec2 at{30, 26};
  c.Write(text, at, 72, 0.12f, 21.0f, outline, 1.05f);  // the outline first, fatter
  c.Write(text, at, 72, 0.12f, 15.0f, fill, 1.05f);
  c.Write(text, at + glm::vec2(-4, 6), 72, 0.12f, 3.0f, glm::vec4(1.0f), 1.05f);  // the shine
  return c.Texture(name);
}

lark::TexturePtr StencilStar(const std::string& name, const glm::vec4& colour) {
  PaintCanvas c(kW, kH);
  const glm::vec2 centre{128, 64};
  std::vector<glm::vec2> pts;
  for (int i = 0; i < 10; ++i) {
    const float a = i * 3.14159f / 5.0f, r = i % 2 ? 22.0f : 56.0f;
    pts.push_back(centre + glm::vec2(std::sin(a), std::cos(a)) * r);
  }
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      // Inside the star (even-odd), and a ring round it, with the stencil's bridges left bare.
      const glm::vec2 p(x + 0.5f, y + 0.5f);
      bool inside = false;
      for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
            p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
          inside = !inside;
      }
      const float d = glm::distance(p, centre);
      const bool ring = d > 58.0f && d < 63.0f;
      const bool bridge = std::abs(p.x - centre.x) < 2.5f || std::abs(p.y - centre.y) < 2.5f;
      if ((inside || ring) && !(ring && bridge)) c.px[static_cast<std::size_t>(y * kW + x)] = colour;
    }
  }
  return c.Texture(name);
}

lark::MaterialPtr DecalMaterial(const std::string& name, const lark::TexturePtr& t) {
  auto m = lark::Material::Lit(glm::vec4(1.0f), name);
  m->mainTexture = t;
  m->blend = lark::BlendMode::Cutout;
  m->alphaCutoff = 0.5f;
  return m;
}

}  // namespace

const std::vector<GraffitiDesign>& GraffitiDesigns() {
  static const std::vector<GraffitiDesign> designs = [] {
    std::vector<GraffitiDesign> d;
    auto add = [&](const std::string& name, lark::TexturePtr t) { d.push_back({name, t, DecalMaterial(name, t)}); };
    add("Graffiti tag pink", Tag("graffiti-tag-pink", "LARK", {0.95f, 0.2f, 0.65f, 1}));
    add("Graffiti throw-up yellow",
        ThrowUp("graffiti-throwup-yellow", "YO", {1.0f, 0.85f, 0.1f, 1}, {0.1f, 0.05f, 0.2f, 1}));
    add("Graffiti stencil red", StencilStar("graffiti-stencil-red", {0.85f, 0.1f, 0.1f, 1}));
    add("Graffiti tag cyan", Tag("graffiti-tag-cyan", "SPUR", {0.1f, 0.85f, 0.95f, 1}));
    add("Graffiti throw-up green",
        ThrowUp("graffiti-throwup-green", "OK", {0.3f, 0.9f, 0.35f, 1}, {0.05f, 0.1f, 0.45f, 1}));
    add("Graffiti stencil white", StencilStar("graffiti-stencil-white", {0.95f, 0.95f, 0.95f, 1}));
    return d;
  }();
  return designs;
}

void AddGraffitiDecals(lark::GameObject& engineRoot, int engineIndex) {
  if (roster::Record(engineIndex).graffitiDisabled) return;
  lark::MeshRenderer* body = nullptr;
  float biggest = 0.0f;
  for (lark::MeshRenderer* r : engineRoot.FindAllInTree<lark::MeshRenderer>(lark::Inactive::Include)) {
    const glm::vec3 s = r->bounds().size();
    if (s.x * s.y * s.z > biggest) {
      biggest = s.x * s.y * s.z;
      body = r;
    }
  }
  if (!body) return;
  const lark::Bounds b = body->bounds();
  const glm::vec3 size = b.size();
  for (int side : {-1, 1}) {
    auto& decal = Make(side < 0 ? "Graffiti Left" : "Graffiti Right", &engineRoot);
    decal.tag = tags::GraffitiDecal;
    decal.transform.SetPosition({side < 0 ? b.min.x - 0.05f : b.max.x + 0.05f, b.min.y + size.y * 0.5f, b.center().z});
    decal.transform.SetEulerAngles({0.0f, side * 90.0f, 0.0f});  // looks into the side (its -z)
    auto& projector = decal.AddComponent<lark::DecalProjector>();
    projector.Size = {std::min(size.z * 0.55f, 7.0f), size.y * 0.45f, size.x * 0.5f};
    projector.SearchRoot = engineRoot;
    projector.material = GraffitiDesigns().front().material;
    decal.AddComponent<CandidateFilter>().ExclusiveReceiver = body->gameObject();
    decal.SetActiveFlag(false);  // shown by the graffiti controller
  }
}

GraffitiController& AddGraffitiController(lark::GameObject& parent, TrainController& train) {
  auto& g = Make("Graffiti", &parent).AddComponent<GraffitiController>();
  for (const GraffitiDesign& d : GraffitiDesigns()) g.GraffitiMats.push_back(d.material);
  g.MyTrainController = &train;
  train.MyGraffitiController = &g;
  return g;
}

}  // namespace larkspur::content
