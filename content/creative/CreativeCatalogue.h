#pragma once
// The creative mode's catalogue of placeable items, in stored catalogue order (a saved index
// picks the item at that place, so items are only ever added at the end): buildings, trees,
// station parts, road vehicles, animals and props, each a template "creative/<name>" built from
// the game's own models, with a box collider (pressed to pick it up again) and its preview
// picture "ui/creative/item-<index>.png", rendered by the game (see the pictures test in
// tests/content/creative).
#include <string>
#include <vector>

#include "core/Template.h"

namespace larkspur::content {

enum class ItemKind { Building, Tree, Station, Vehicle, Animal, Prop };

struct CatalogueItem {
  const char* name;  // also the placed objects' name: all copies of an item share it
  ItemKind kind;
  float heightOffset;  // world units above the ground point while carried
};

const std::vector<CatalogueItem>& CreativeCatalogue();
// The templates, by catalogue index (made once).
const std::vector<lark::TemplateRef>& CreativeItemTemplates();
// "ui/creative/item-<index>.png".
std::string ItemPreviewPicture(int index);

}  // namespace larkspur::content
