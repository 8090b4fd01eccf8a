#pragma once
// A group of interface widgets: everything below the canvas's object is drawn, laid out and
// switched on or off with it. Layouts are authored at a reference resolution (800x480 by
// default) and scaled to the window, blending the width and height ratios, so one layout
// works from a small phone to 2560x1440.
#include <glm/glm.hpp>

#include "core/Attributes.h"
#include "core/Component.h"
#include "ui/UiTypes.h"

namespace lark::ui {

class Canvas : public Component {
  LARK_CLASS(Canvas)

 public:
  // The resolution the layout was authored for, in reference pixels.
  glm::vec2 ReferenceResolution{800.0f, 480.0f};
  // 0 scales with the width ratio, 1 with the height ratio, between them a geometric blend
  // (capped so the layout fits: see FittedScaleFor).
  float MatchWidthOrHeight = 0.5f;
  // Canvases with a higher order are drawn above the others (and take presses first).
  int SortOrder = 0;
  // Whether the focus moves between this canvas's controls with arrows, d-pad or stick
  // ("Horizontal"/"Vertical" axes), "Submit" presses and "Cancel" closes a list.
  bool ControllerNavigation = false;
  // Opacity of the whole group, 0..1.
  float Alpha = 1.0f;

  // The player's interface size, a multiple of the fitted scale (0.75..1.5) for every canvas.
  static void SetInterfaceScale(float scale);
  static float interfaceScale();
  // Window pixels per reference pixel for the current window (with the interface scale).
  float ScaleFactor() const;
  static float ScaleFor(glm::vec2 screen, glm::vec2 reference, float match);
  // ScaleFor, but no larger than the smaller of the width and height ratios: the scale every
  // canvas lays out with, so nothing authored inside the reference rectangle leaves the window
  // or runs into a widget anchored to the opposite edge.
  static float FittedScaleFor(glm::vec2 screen, glm::vec2 reference, float match);
  // The window size in pixels (the headless device size when there is no window).
  static glm::vec2 ScreenSize();
  UiRect ScreenRect() const { return {glm::vec2(0.0f), ScreenSize()}; }

  void OnEnable() override;
  void OnInterface() override;
};

}  // namespace lark::ui
