#pragma once
// People built from procedural parts: a body on six bones (torso, head, two arms, two legs)
// drawn as one skinned mesh, with skin, hair, clothes, hats and bags in many colours and
// styles, in a simple and a detailed version. Figures walk ("NewPassengerWalk"), stand
// ("Idle") and, as drivers, dance (the "Dance" and "Bboy" states of their animator).
//
// A figure's root stands on its feet: the origin is on the ground between them, forward -Z.
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "anim/ProceduralClips.h"
#include "core/GameObject.h"

namespace larkspur::content::people {

enum class Detail { Simple, Detailed };

enum class HairStyle { Short, Long, Bun, Bald };
enum class Headwear { None, Hat, Cap, Beanie };
enum class Outfit { Shirt, Coat, Dress, Overalls, Vest };
enum class Carried { None, Backpack, ShoulderBag, Suitcase };

struct FigureStyle {
  glm::vec4 skin{0.85f, 0.68f, 0.55f, 1.0f};
  glm::vec4 hair{0.25f, 0.16f, 0.1f, 1.0f};
  glm::vec4 top{0.2f, 0.35f, 0.6f, 1.0f};
  glm::vec4 bottom{0.18f, 0.2f, 0.26f, 1.0f};
  glm::vec4 shoes{0.1f, 0.08f, 0.07f, 1.0f};
  glm::vec4 accent{0.75f, 0.2f, 0.15f, 1.0f};  // hat, bag
  HairStyle hairStyle = HairStyle::Short;
  Headwear headwear = Headwear::None;
  Outfit outfit = Outfit::Shirt;
  Carried carried = Carried::None;
  float height = 1.72f;  // metres, top of the head
  float build = 1.0f;    // breadth factor
};

// A varied passenger for a number (the same number always gives the same person).
FigureStyle PassengerStyle(std::uint32_t n);
// The drivers: 0 a steam driver (cap, overalls), 1 a freight driver, 2 the vest driver
// (high-visibility vest), 3 a commuter-train driver (uniform), and more by number.
FigureStyle DriverStyle(int n);

// The bone paths below a figure's root, as its clips name them.
lark::anim::FigureParts FigureBones();

// Builds the figure's bones and skinned mesh under `root` (root itself is not moved).
void BuildFigure(lark::GameObject& root, const FigureStyle& style, Detail detail);
// A figure with its walk and stand clips (an Animation playing `defaultState`).
void AddPassengerClips(lark::GameObject& root, const std::string& defaultState);
// A figure with the driver's machine: "Idle", "Dance", "Bboy" (an Animator).
void AddDriverMachine(lark::GameObject& root);

// Triangles in one figure of a detail (for the crowd's cost).
std::size_t FigureTriangles(Detail detail);

}  // namespace larkspur::content::people
