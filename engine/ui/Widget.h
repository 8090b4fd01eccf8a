#pragma once
// Base of the interface widgets. A widget is a component on an object below a Canvas; its
// rectangle comes from the object's RectPlacement. Widgets draw themselves when there is a
// window and keep working without one: their handlers run, and scripts operate the controls
// (Selectable) through UiControl (ui.click, ui.slider, ui.dropdown, ui.text). Pictures and
// labels are not controls, so a script naming an object finds its control even when the
// object also shows an image.
#include <glm/glm.hpp>

#include "core/Attributes.h"
#include "core/Component.h"
#include "core/UiControl.h"
#include "ui/UiTypes.h"

namespace lark::ui {

class Canvas;
struct UiDrawContext;

class Widget : public Component {
 public:
  static void Describe(ClassBuilder<Widget>& c);

  UiRect ScreenRect() const;
  Canvas* canvas() const;
  // Window pixels per reference pixel where this widget is.
  float ScaleFactor() const;
  // On an active object, enabled, and under an enabled canvas (or none).
  bool IsShown() const;

  // Whether a press on this widget belongs to the interface (not to the world behind it).
  virtual bool BlocksPointer() const { return false; }
  // Drawn by the interface pass, back to front in hierarchy order (needs a window).
  virtual void Draw(UiDrawContext&) {}
  // Pointer events on this widget (window pixels). Up reports whether it ended over it.
  virtual void OnPointerDown(glm::vec2) {}
  virtual void OnPointerDrag(glm::vec2) {}
  virtual void OnPointerUp(glm::vec2, bool /*inside*/) {}
  virtual void OnPointerCancel() {}
  // Text fields edit through ImGui and take its mouse and keyboard input in their window.
  virtual bool UsesImGuiInput() const { return false; }
  // Parts drawn by their owner (a slider's images) are left out of the drawing pass.
  virtual bool DrawnByOwner() const { return false; }

  void OnEnable() override;
  void OnInterface() override;
};

// A widget the player operates: it can be made non-interactable and take controller focus.
class Selectable : public Widget, public UiControl {
 public:
  static void Describe(ClassBuilder<Selectable>& c);

  bool Interactable = true;

  bool IsInteractable() const;
  bool BlocksPointer() const override { return true; }
  // Controller focus: submit ("Submit" button) and moves (arrows, d-pad) while focused.
  // Move returns true when the widget used the direction itself (a slider's left/right).
  virtual void OnControllerSubmit() {}
  virtual bool OnControllerMove(glm::ivec2 /*direction*/) { return false; }
  bool isFocused() const;
  bool isPressed() const { return pressed_; }
  bool isHovered() const;

  void OnPointerDown(glm::vec2) override { pressed_ = true; }
  void OnPointerUp(glm::vec2, bool) override { pressed_ = false; }
  void OnPointerCancel() override { pressed_ = false; }
  void OnDisable() override { pressed_ = false; }

 protected:
  bool pressed_ = false;
};

}  // namespace lark::ui
