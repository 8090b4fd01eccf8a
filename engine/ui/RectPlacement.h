#pragma once
// Where a widget sits within its parent's rectangle (the canvas: the whole window).
//
// Anchors are fractions of the parent rectangle (0,0 top-left, 1,1 bottom-right). When an
// axis's two anchors are equal the widget keeps its Size on that axis and its pivot sits at
// the anchor point moved by Position; when they differ the widget stretches between them and
// Size is added to that stretch (negative Size leaves margins). Position and Size are in
// reference pixels, scaled by the canvas. The object's local scale (x, y) scales the result
// about the pivot. An object without a RectPlacement fills its parent.
#include <glm/glm.hpp>

#include "core/Attributes.h"
#include "core/Component.h"
#include "ui/UiTypes.h"

namespace lark {
class GameObject;
}

namespace lark::ui {

class Canvas;

enum class Anchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class RectPlacement : public Component {
  LARK_CLASS(RectPlacement)

 public:
  glm::vec2 AnchorMin{0.5f, 0.5f};
  glm::vec2 AnchorMax{0.5f, 0.5f};
  glm::vec2 Pivot{0.5f, 0.5f};
  glm::vec2 Position{0.0f, 0.0f};  // reference pixels, pivot from the anchor point
  glm::vec2 Size{160.0f, 48.0f};   // reference pixels

  // Pins the widget to a corner, an edge's middle or the centre: anchors and pivot both at
  // that point, so Position is the offset inwards from it (use negative x/y on the right
  // and bottom edges).
  RectPlacement& Place(Anchor at, glm::vec2 position, glm::vec2 size);
  // Fills the parent leaving margins (left, top, right, bottom) in reference pixels.
  RectPlacement& Stretch(glm::vec4 margins = glm::vec4(0.0f));

  // This placement within a parent rectangle at a scale (pixels per reference pixel).
  UiRect Resolve(const UiRect& parent, float scale, glm::vec2 localScale = glm::vec2(1.0f)) const;
};

// The window rectangle of an object of the interface: its placement within its parents up
// to its canvas (or the window), scaled by that canvas.
UiRect ScreenRectOf(const GameObject& obj);
// The canvas above an object (nullptr when it has none) and the scale that applies there.
Canvas* CanvasOf(const GameObject& obj);
float ScaleOf(const GameObject& obj);

}  // namespace lark::ui
