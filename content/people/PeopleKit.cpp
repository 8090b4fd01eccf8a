#include "people/PeopleKit.h"

#include <map>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "anim/Animation.h"
#include "anim/Animator.h"
#include "props/ModelKit.h"
#include "props/SceneKit.h"
#include "render/Material.h"
#include "render/MeshBuilder.h"
#include "render/SkinnedMeshRenderer.h"

namespace larkspur::content::people {

namespace {

// Proportions of a 1.72 m figure; a style's height scales them.
constexpr float kHip = 0.92f;       // hip pivots above the ground
constexpr float kShoulder = 0.52f;  // shoulder pivots above the hips
constexpr float kNeck = 0.66f;      // head pivot above the hips
constexpr float kShoulderHalf = 0.22f;

const glm::vec4 kSkinTones[] = {Rgb(247, 214, 186), Rgb(236, 188, 150), Rgb(208, 151, 108),
                                Rgb(170, 112, 74),  Rgb(124, 80, 52),   Rgb(88, 56, 38)};
const glm::vec4 kHairColours[] = {Rgb(30, 24, 20),    Rgb(74, 48, 30),  Rgb(128, 84, 46),
                                  Rgb(214, 180, 112), Rgb(170, 70, 40), Rgb(200, 200, 196)};
const glm::vec4 kTops[] = {Rgb(40, 78, 150),  Rgb(170, 40, 44),  Rgb(60, 120, 70), Rgb(232, 228, 216),
                           Rgb(240, 180, 40), Rgb(110, 60, 130), Rgb(50, 50, 56),  Rgb(226, 120, 60),
                           Rgb(70, 150, 170), Rgb(190, 150, 120)};
const glm::vec4 kBottoms[] = {Rgb(36, 44, 70), Rgb(40, 40, 44), Rgb(110, 90, 64), Rgb(70, 80, 96), Rgb(120, 40, 50)};
const glm::vec4 kAccents[] = {Rgb(150, 40, 36), Rgb(40, 60, 110), Rgb(90, 64, 40), Rgb(200, 160, 60), Rgb(60, 90, 60)};

template <class T, std::size_t N>
const T& Pick(const T (&list)[N], std::uint32_t& h) {
  h = h * 1664525u + 1013904223u;
  return list[(h >> 16) % N];
}
int PickN(std::uint32_t& h, int n) {
  h = h * 1664525u + 1013904223u;
  return static_cast<int>((h >> 16) % static_cast<std::uint32_t>(n));
}

const lark::MaterialPtr& FigureMaterial() {
  static const lark::MaterialPtr m = [] {
    auto mat = lark::Material::Lit(glm::vec4(1.0f), "Figure");
    mat->specular = 0.12f;
    mat->shininess = 18.0f;
    return mat;
  }();
  return m;
}

// Six part meshes, each in its bone's own frame, merged into one skinned mesh.
lark::MeshPtr BuildFigureMesh(const FigureStyle& s, Detail detail) {
  const bool fine = detail == Detail::Detailed;
  const int seg = fine ? 10 : 6;
  const int rings = fine ? 7 : 4;
  const float w = s.build;
  const bool dress = s.outfit == Outfit::Dress;
  const bool coat = s.outfit == Outfit::Coat;
  const glm::vec4 legColour = dress ? s.skin : (s.outfit == Outfit::Overalls ? s.top : s.bottom);

  ModelKit torso, head, armL, armR, legL, legR;
  // Torso (frame at the hips).
  torso.Box({0, 0.05f, 0}, {0.34f * w, 0.18f, 0.21f}, s.outfit == Outfit::Overalls ? s.top : s.bottom);
  torso.Box({0, 0.33f, 0}, {0.38f * w, 0.44f, 0.23f * w}, s.top);
  torso.Ellipsoid({0, 0.52f, 0}, {0.42f * w, 0.14f, 0.24f * w}, s.top, seg, rings);
  torso.Cylinder({0, 0.61f, 0}, 0.05f, 0.1f, s.skin, seg);
  if (coat) torso.Box({0, 0.0f, 0}, {0.4f * w, 0.5f, 0.25f * w}, s.top);
  if (dress) torso.Cone({0, -0.12f, 0}, 0.24f * w, 0.46f, s.bottom, seg);
  if (s.outfit == Outfit::Vest) {
    torso.Box({0, 0.33f, 0}, {0.4f * w, 0.42f, 0.25f * w}, Rgb(245, 200, 30));
    torso.Box({0, 0.28f, -0.127f * w}, {0.4f * w, 0.04f, 0.01f}, Rgb(220, 224, 228));
    torso.Box({0, 0.40f, -0.127f * w}, {0.4f * w, 0.04f, 0.01f}, Rgb(220, 224, 228));
  }
  if (s.outfit == Outfit::Overalls) {
    torso.Box({0, 0.30f, -0.118f * w}, {0.22f * w, 0.3f, 0.01f}, s.bottom);
    for (float x : {-0.09f, 0.09f}) torso.Box({x * w, 0.45f, -0.118f * w}, {0.04f, 0.18f, 0.01f}, s.bottom);
  }
  switch (s.carried) {
    case Carried::Backpack:
      torso.Box({0, 0.33f, 0.17f * w}, {0.28f * w, 0.36f, 0.13f}, s.accent);
      if (fine) torso.Box({0, 0.22f, 0.24f * w}, {0.22f * w, 0.12f, 0.03f}, s.accent * 0.8f);
      break;
    case Carried::ShoulderBag:
      torso.Box({0.24f * w, 0.02f, 0}, {0.07f, 0.24f, 0.3f}, s.accent);
      if (fine)
        torso.Box({0, 0.3f, 0}, {0.44f * w, 0.03f, 0.25f * w}, s.accent * 0.7f,
                  glm::angleAxis(0.9f, glm::vec3(0, 0, 1)));
      break;
    default: break;
  }
  // Head (frame at the neck).
  head.Ellipsoid({0, 0.11f, 0}, {0.19f, 0.24f, 0.21f}, s.skin, seg, rings);
  if (s.hairStyle != HairStyle::Bald) {
    head.Ellipsoid({0, 0.16f, 0.015f}, {0.205f, 0.17f, 0.22f}, s.hair, seg, rings);
    if (s.hairStyle == HairStyle::Long) head.Box({0, 0.05f, 0.07f}, {0.2f, 0.26f, 0.09f}, s.hair);
    if (s.hairStyle == HairStyle::Bun) head.Ellipsoid({0, 0.2f, 0.11f}, {0.1f, 0.1f, 0.1f}, s.hair, seg, rings);
  }
  if (fine) {
    for (float x : {-0.045f, 0.045f}) head.Box({x, 0.13f, -0.1f}, {0.03f, 0.02f, 0.01f}, Rgb(30, 30, 40));
    head.Box({0, 0.085f, -0.105f}, {0.03f, 0.045f, 0.03f}, s.skin * 0.93f);
    head.Box({0, 0.04f, -0.1f}, {0.06f, 0.012f, 0.01f}, Rgb(150, 70, 70));
    for (float x : {-0.097f, 0.097f}) head.Ellipsoid({x, 0.11f, 0}, {0.03f, 0.06f, 0.04f}, s.skin, 6, 4);
  }
  switch (s.headwear) {
    case Headwear::Hat:
      head.Cylinder({0, 0.22f, 0}, 0.17f, 0.02f, s.accent, seg);
      head.Cylinder({0, 0.28f, 0}, 0.11f, 0.11f, s.accent, seg);
      break;
    case Headwear::Cap:
      head.Cylinder({0, 0.24f, 0.005f}, 0.112f, 0.08f, s.accent, seg);
      head.Box({0, 0.205f, -0.13f}, {0.17f, 0.015f, 0.1f}, s.accent * 0.85f);
      break;
    case Headwear::Beanie: head.Ellipsoid({0, 0.2f, 0.01f}, {0.215f, 0.16f, 0.225f}, s.accent, seg, rings); break;
    case Headwear::None: break;
  }
  // Arms (frames at the shoulders), hanging down -Y.
  for (ModelKit* arm : {&armL, &armR}) {
    arm->Cylinder({0, -0.27f, 0}, 0.055f * w, 0.54f, s.outfit == Outfit::Vest ? s.bottom : s.top, seg);
    arm->Ellipsoid({0, -0.6f, 0}, {0.085f, 0.12f, 0.07f}, s.skin, seg, rings);
  }
  if (s.carried == Carried::Suitcase) {
    armR.Box({0, -0.78f, 0}, {0.12f, 0.36f, 0.46f}, s.accent);
    armR.Box({0, -0.62f, 0}, {0.03f, 0.04f, 0.14f}, Rgb(40, 40, 40));
  }
  // Legs (frames at the hips), down -Y, shoes forward.
  for (ModelKit* leg : {&legL, &legR}) {
    leg->Cylinder({0, -0.42f, 0}, 0.072f * w, 0.84f, legColour, seg);
    leg->Box({0, -0.875f, -0.04f}, {0.11f, 0.09f, 0.27f}, s.shoes);
  }
  const float k = s.height / 1.72f;
  std::vector<lark::MeshPtr> parts;
  int n = 0;
  for (ModelKit* part : {&torso, &head, &armL, &armR, &legL, &legR}) {
    // Scale each part about its own pivot.
    ModelKit scaled;
    scaled.Add(part->Build("Part" + std::to_string(n++)), glm::scale(glm::mat4(1.0f), glm::vec3(k)));
    parts.push_back(scaled.Build("Scaled"));
  }
  return lark::MeshBuilder::MergeSkinned(parts, "Figure");
}

std::size_t StyleKey(const FigureStyle& s) {
  std::size_t h = 1469598103u;
  auto mix = [&](float v) { h = (h ^ static_cast<std::size_t>(v * 1000.0f + 0.5f)) * 1099511628211u; };
  for (const glm::vec4* c : {&s.skin, &s.hair, &s.top, &s.bottom, &s.shoes, &s.accent}) {
    mix((*c).r);
    mix((*c).g);
    mix((*c).b);
  }
  mix(static_cast<float>(s.hairStyle));
  mix(static_cast<float>(s.headwear));
  mix(static_cast<float>(s.outfit));
  mix(static_cast<float>(s.carried));
  mix(s.height);
  mix(s.build);
  return h;
}

// Built meshes are shared by every copy of a style.
const lark::MeshPtr& CachedFigureMesh(const FigureStyle& s, Detail detail) {
  static std::map<std::pair<std::size_t, int>, lark::MeshPtr> cache;
  auto key = std::make_pair(StyleKey(s), static_cast<int>(detail));
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(key, BuildFigureMesh(s, detail)).first;
  return it->second;
}

}  // namespace

FigureStyle PassengerStyle(std::uint32_t n) {
  std::uint32_t h = n * 2654435761u + 12345u;
  FigureStyle s;
  s.skin = Pick(kSkinTones, h);
  s.hair = Pick(kHairColours, h);
  s.top = Pick(kTops, h);
  s.bottom = Pick(kBottoms, h);
  s.accent = Pick(kAccents, h);
  s.shoes = PickN(h, 3) == 0 ? Rgb(230, 230, 226) : Rgb(34, 28, 24);
  const Outfit outfits[] = {Outfit::Shirt, Outfit::Shirt, Outfit::Coat, Outfit::Dress, Outfit::Shirt};
  s.outfit = Pick(outfits, h);
  const HairStyle hairs[] = {HairStyle::Short, HairStyle::Long, HairStyle::Bun, HairStyle::Short, HairStyle::Bald};
  s.hairStyle = Pick(hairs, h);
  const Headwear hats[] = {Headwear::None, Headwear::None, Headwear::None,
                           Headwear::Hat,  Headwear::Cap,  Headwear::Beanie};
  s.headwear = Pick(hats, h);
  const Carried bags[] = {Carried::None, Carried::Backpack, Carried::ShoulderBag, Carried::Suitcase, Carried::None};
  s.carried = Pick(bags, h);
  s.height = 1.58f + 0.03f * static_cast<float>(PickN(h, 9));
  s.build = 0.9f + 0.05f * static_cast<float>(PickN(h, 5));
  return s;
}

FigureStyle DriverStyle(int n) {
  FigureStyle s;
  s.carried = Carried::None;
  s.shoes = Rgb(30, 26, 22);
  switch (((n % 6) + 6) % 6) {
    case 0:  // steam: blue overalls, grease cap
      s.outfit = Outfit::Overalls;
      s.top = Rgb(52, 74, 120);
      s.bottom = Rgb(40, 58, 96);
      s.headwear = Headwear::Cap;
      s.accent = Rgb(60, 70, 96);
      s.skin = kSkinTones[1];
      break;
    case 1:  // freight: plaid-red shirt, jeans, cap
      s.top = Rgb(160, 42, 36);
      s.bottom = Rgb(44, 60, 96);
      s.headwear = Headwear::Cap;
      s.accent = Rgb(200, 150, 50);
      s.skin = kSkinTones[3];
      s.hair = kHairColours[0];
      break;
    case 2:  // the vest driver
      s.outfit = Outfit::Vest;
      s.top = Rgb(245, 200, 30);
      s.bottom = Rgb(50, 54, 60);
      s.headwear = Headwear::None;
      s.hairStyle = HairStyle::Bun;
      s.skin = kSkinTones[2];
      s.hair = kHairColours[4];
      break;
    case 3:  // commuter: navy uniform, peaked cap
      s.outfit = Outfit::Coat;
      s.top = Rgb(28, 38, 70);
      s.bottom = Rgb(24, 30, 52);
      s.headwear = Headwear::Cap;
      s.accent = Rgb(24, 30, 52);
      s.skin = kSkinTones[0];
      break;
    case 4:
      s.top = Rgb(232, 228, 216);
      s.bottom = Rgb(34, 36, 44);
      s.headwear = Headwear::Hat;
      s.accent = Rgb(40, 40, 48);
      s.skin = kSkinTones[4];
      s.hair = kHairColours[5];
      break;
    default:
      s.outfit = Outfit::Overalls;
      s.top = Rgb(226, 120, 60);
      s.bottom = Rgb(70, 60, 50);
      s.headwear = Headwear::Beanie;
      s.accent = Rgb(60, 90, 60);
      s.skin = kSkinTones[5];
      break;
  }
  return s;
}

lark::anim::FigureParts FigureBones() {
  lark::anim::FigureParts p;
  p.body = "Torso";
  p.leftArm = "Torso/ArmL";
  p.rightArm = "Torso/ArmR";
  p.leftLeg = "LegL";
  p.rightLeg = "LegR";
  return p;
}

void BuildFigure(lark::GameObject& root, const FigureStyle& style, Detail detail) {
  const float k = style.height / 1.72f;
  auto& torso = Make("Torso", &root);
  torso.transform.SetLocalPosition({0, kHip * k, 0});
  auto& head = Make("Head", &torso);
  head.transform.SetLocalPosition({0, kNeck * k, 0});
  auto& armL = Make("ArmL", &torso);
  armL.transform.SetLocalPosition({-kShoulderHalf * style.build * k, kShoulder * k, 0});
  auto& armR = Make("ArmR", &torso);
  armR.transform.SetLocalPosition({kShoulderHalf * style.build * k, kShoulder * k, 0});
  auto& legL = Make("LegL", &root);
  legL.transform.SetLocalPosition({-0.095f * style.build * k, kHip * k, 0});
  auto& legR = Make("LegR", &root);
  legR.transform.SetLocalPosition({0.095f * style.build * k, kHip * k, 0});
  auto& skin = root.AddComponent<lark::SkinnedMeshRenderer>();
  skin.mesh = CachedFigureMesh(style, detail);
  skin.bones = {lark::Ref<lark::GameObject>(&torso), lark::Ref<lark::GameObject>(&head),
                lark::Ref<lark::GameObject>(&armL),  lark::Ref<lark::GameObject>(&armR),
                lark::Ref<lark::GameObject>(&legL),  lark::Ref<lark::GameObject>(&legR)};
  skin.SetMaterial(FigureMaterial());
  skin.castShadows = detail == Detail::Detailed;
}

void AddPassengerClips(lark::GameObject& root, const std::string& defaultState) {
  const lark::anim::FigureParts parts = FigureBones();
  auto& anim = root.AddComponent<lark::Animation>();
  anim.AddClip(lark::anim::PassengerWalk(parts, 24.0f, 18.0f, 1.05f));
  anim.AddClip(lark::anim::FigureStand(parts, "Idle"));
  anim.SetDefaultState(defaultState);
}

void AddDriverMachine(lark::GameObject& root) {
  static const lark::ControllerRef machine = lark::anim::DriverDances(FigureBones());
  root.AddComponent<lark::Animator>().SetController(machine);
}

std::size_t FigureTriangles(Detail detail) {
  FigureStyle s = PassengerStyle(1);
  s.carried = Carried::Backpack;
  s.headwear = Headwear::Hat;
  return CachedFigureMesh(s, detail)->triangleCount();
}

}  // namespace larkspur::content::people
