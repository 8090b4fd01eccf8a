#pragma once
// Graffiti drawn by the game: tags (quick signatures with drips), throw-ups (bubble letters
// with an outline and a shine) and stencils, in several colours, as cut-out decal materials;
// the decal objects an engine model carries on both sides of its body; and the level's
// graffiti controller.
#include <string>
#include <vector>

#include "core/GameObject.h"
#include "render/Material.h"
#include "render/Texture.h"

namespace larkspur {
class GraffitiController;
class TrainController;
}  // namespace larkspur

namespace larkspur::content {

struct GraffitiDesign {
  std::string name;
  lark::TexturePtr texture;
  lark::MaterialPtr material;  // cut-out, lit
};

// Every design, in the order the graffiti controller steps through them (made once).
const std::vector<GraffitiDesign>& GraffitiDesigns();

// Two decal objects (tagged "GraffitiDecal", hidden until the graffiti controller shows them)
// on the sides of the largest part of an engine model, projecting onto that part only.
// Nothing for an engine whose record takes no graffiti.
void AddGraffitiDecals(lark::GameObject& engineRoot, int engineIndex);

// The level's graffiti controller for the player's train.
GraffitiController& AddGraffitiController(lark::GameObject& parent, TrainController& train);

}  // namespace larkspur::content
