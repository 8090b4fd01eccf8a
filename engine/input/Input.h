#pragma once
// Input state for one frame: keys, mouse, touches, and the named axes and buttons.
// The window's event pump (or a script) feeds it; game code reads it.
//
// Named axes: "Horizontal", "Vertical" (arrows/WASD, left stick), "Mouse X", "Mouse Y"
// (pointer movement), "Mouse ScrollWheel", "Horizontal3", "Vertical3" (right stick and
// d-pad), "Vertical2" (triggers, for zoom). Named buttons: "Fire1".."Fire9" (controller
// buttons), "MouseClick" (primary mouse button or first touch), "Submit", "Cancel".
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

namespace lark {

enum class TouchStage { Down, Moving, Resting, Up, Cancelled };

struct Touch {
  int finger = 0;
  TouchStage stage = TouchStage::Down;
  glm::vec2 position{0.0f};  // pixels from the window's bottom-left
  glm::vec2 movement{0.0f};
  bool liftPending = false;  // lifted in the frame it went down: reads as up in the next frame
};

// Physical controller inputs that the mapping table refers to.
enum class PadButton {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  Count
};
enum class PadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };

class Input {
 public:
  // --- Reading (game code) ---
  // Key names are lower-case SDL-style names: "a", "space", "escape", "up", "left shift", "f12", "1".
  static bool IsKeyHeld(const std::string& key);
  static bool KeyWentDown(const std::string& key);
  static bool KeyWentUp(const std::string& key);
  static bool IsMouseButtonHeld(int button);  // 0 left, 1 right, 2 middle
  static bool MouseButtonWentDown(int button);
  static bool MouseButtonWentUp(int button);
  static glm::vec2 PointerPosition();  // pixels from the window's bottom-left
  static glm::vec2 ScrollMovement();
  static float Axis(const std::string& name);
  static float AxisSnapped(const std::string& name);
  static bool IsButtonHeld(const std::string& name);
  static bool ButtonWentDown(const std::string& name);
  static bool ButtonWentUp(const std::string& name);
  static int TouchCount();
  static Touch TouchAt(int index);
  static const std::vector<Touch>& touches();
  static bool AnyKeyHeld();
  static bool AnyKeyWentDown();
  // The keys that went down in this frame, by name (a rebinding waits for one of them).
  static std::vector<std::string> KeysWentDown();
  // Whether any named axis or button is known (unknown names read as 0 and log once).
  static bool IsKnownAxis(const std::string& name);
  static bool IsKnownButton(const std::string& name);
  // Set by the interface layer while the pointer is over an interface widget, so a press
  // on a widget is not also taken by the 3D world.
  static bool pointerOverInterface();
  static void SetPointerOverInterface(bool over);
  // Whether a game controller is connected; the window's event pump keeps the count.
  static bool IsControllerConnected();
  static void SetControllersConnected(int count);
  // Mouse look: while the cursor is locked the window hides it and holds it in place, and
  // only its movement ("Mouse X", "Mouse Y") counts.
  static bool IsCursorLocked();
  static void SetCursorLocked(bool locked);

  // --- Feeding (event pump, scripts, tests) ---
  // Ends the previous frame: clears went-down/went-up flags, movement and scroll deltas,
  // finished touches. Call once per frame before feeding the frame's events.
  static void BeginFrame();
  static void SetKey(const std::string& key, bool down);
  static void SetMouseButton(int button, bool down);
  static void SetMousePosition(const glm::vec2& p);
  static void AddMouseMovement(const glm::vec2& delta);
  static void AddScroll(const glm::vec2& delta);
  static void TouchDown(int id, const glm::vec2& p);
  static void TouchMove(int id, const glm::vec2& p);
  static void TouchUp(int id);
  static void SetPadButton(PadButton b, bool down);
  static void SetPadAxis(PadAxis a, float value);  // -1..1 (triggers 0..1)
  // Overrides a named axis or button directly (scripts); cleared with ClearOverrides.
  static void SetAxisOverride(const std::string& name, float value);
  static void SetButtonOverride(const std::string& name, bool down);
  static void ClearOverride(const std::string& name);
  static void ResetAll();

  // Names of every key currently known (for help texts and validation).
  static bool IsKeyName(const std::string& key);
};

}  // namespace lark
