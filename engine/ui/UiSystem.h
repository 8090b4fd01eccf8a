#pragma once
// The interface layer's frame work: pointer routing, controller focus, and (with a window)
// Dear ImGui for drawing and text editing.
//
// Per frame, on the runtime's hooks:
//   beforeFrame     pointer events of the frame reach the widgets (press handlers run here,
//                   before any Update), controller focus moves
//   interfaceBegin  a new ImGui frame (window only)
//   OnInterface     canvases and widgets report themselves
//   interfaceEnd    layout of every shown widget, drawing back to front, ImGui rendering
// Raw window events arrive through WindowBridge::rawEvent; an event that belongs to the
// interface sets WindowBridge::eventConsumed, and Input::SetPointerOverInterface tells the
// world whether the pointer is on a widget. Without a window (WindowBridge::sdlWindow null)
// everything but the drawing runs the same way.
#include <functional>
#include <glm/glm.hpp>
#include <string>

namespace lark {
class Component;
}

namespace lark::ui {

class Canvas;
class Widget;
class Selectable;

class UiSystem {
 public:
  // Hooks the current runtime (idempotent; again after Runtime::Reset). Widgets call it.
  static void Attach();

  // Pointer input in window pixels (top-left origin). `pointer` is -1 for the mouse or a
  // finger id. Returns whether the interface takes it (a widget or an open list is there, or
  // the pointer's press began on one). The widgets see it at the next frame's start.
  static bool PointerDown(int pointer, glm::vec2 position);
  static bool PointerMove(int pointer, glm::vec2 position);
  static bool PointerUp(int pointer, glm::vec2 position);
  // Mouse wheel steps (positive: away from the player) at the mouse position.
  static bool Wheel(float steps);
  // Whether a point is on a widget that takes presses, as laid out in the last frame.
  static bool IsOverInterface(glm::vec2 position);
  // The topmost widget at a point in the last frame's layout (nullptr when none).
  static Widget* WidgetAt(glm::vec2 position);

  // The widget under the mouse (not set by touches).
  static Widget* Hovered();

  // Controller focus.
  static Selectable* Focused();
  static void SetFocus(Selectable* s);

  // Whether the ImGui backend is running on a window.
  static bool windowed();
  // Adds the glyphs of a text that does not come from the language files (player-typed
  // names) to the interface fonts; they are rebuilt before the next frame.
  static void AddGlyphs(const std::string& text);
  // Releases the ImGui backend; call before the GL context goes away.
  static void Shutdown();

  // Runs `fn` once the drawing pass is over, if `owner` still exists then (handlers that
  // widgets detect while drawing run there, so they may change the interface freely).
  static void Defer(const Component& owner, std::function<void()> fn);

  // Called by canvases and widgets from OnInterface.
  static void AddCanvas(Canvas& c);
  static void AddLooseWidget(Widget& w);
};

}  // namespace lark::ui
