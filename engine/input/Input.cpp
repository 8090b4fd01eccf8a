#include "input/Input.h"

#include <algorithm>
#include <array>
#include <set>

#include "core/Log.h"

namespace lark {
namespace {

struct KeyState {
  bool held = false, down = false, up = false;
};

struct InputState {
  std::map<std::string, KeyState> keys;
  std::array<KeyState, 3> mouse{};
  glm::vec2 mousePos{0.0f};
  glm::vec2 mouseDelta{0.0f};
  glm::vec2 scroll{0.0f};
  std::vector<Touch> touches;
  std::array<KeyState, static_cast<int>(PadButton::Count)> pad{};
  std::array<float, static_cast<int>(PadAxis::Count)> padAxes{};
  std::map<std::string, float> axisOverrides;
  std::map<std::string, KeyState> buttonOverrides;
  std::set<std::string> warned;
  bool overInterface = false;
  int controllers = 0;
  bool cursorLocked = false;
  bool anyDown = false;
};

InputState& S() {
  static InputState s;
  return s;
}

// Named buttons: which controller buttons (and other inputs) press them.
struct ButtonMap {
  const char* name;
  std::vector<PadButton> pad;
  std::vector<const char*> keys;
  int mouseButton;  // -1 none
};

const std::vector<ButtonMap>& Buttons() {
  static const std::vector<ButtonMap> map = {
      {"Fire1", {PadButton::A}, {}, -1},
      {"Fire2", {PadButton::B}, {}, -1},
      {"Fire3", {PadButton::X}, {}, -1},
      {"Fire4", {PadButton::Y}, {}, -1},
      {"Fire5", {PadButton::LeftShoulder}, {}, -1},
      {"Fire6", {PadButton::RightShoulder}, {}, -1},
      {"Fire7", {PadButton::Start}, {}, -1},
      {"Fire8", {PadButton::LeftStick}, {}, -1},
      {"Fire9", {PadButton::Back, PadButton::RightStick}, {}, -1},
      {"MouseClick", {}, {}, 0},
      {"Submit", {PadButton::A}, {"return", "space"}, -1},
      {"Cancel", {PadButton::B}, {"escape"}, -1},
      {"Pause", {PadButton::Guide}, {"p", "pause"}, -1},
  };
  return map;
}

const std::set<std::string>& AxisNames() {
  static const std::set<std::string> names = {"Horizontal",        "Vertical",    "Mouse X",   "Mouse Y",
                                              "Mouse ScrollWheel", "Horizontal3", "Vertical3", "Vertical2"};
  return names;
}

float Pad(PadAxis a) { return S().padAxes[static_cast<int>(a)]; }
bool PadHeld(PadButton b) { return S().pad[static_cast<int>(b)].held; }
float Dead(float v) { return std::abs(v) < 0.19f ? 0.0f : v; }
float KeyAxis(const char* neg1, const char* neg2, const char* pos1, const char* pos2) {
  float v = 0;
  if (Input::IsKeyHeld(pos1) || Input::IsKeyHeld(pos2)) v += 1;
  if (Input::IsKeyHeld(neg1) || Input::IsKeyHeld(neg2)) v -= 1;
  return v;
}
float Combine(float a, float b) { return std::clamp(std::abs(a) > std::abs(b) ? a : b, -1.0f, 1.0f); }

float AxisValue(const std::string& name) {
  auto& s = S();
  if (auto it = s.axisOverrides.find(name); it != s.axisOverrides.end()) return it->second;
  if (name == "Horizontal") return Combine(KeyAxis("a", "left", "d", "right"), Dead(Pad(PadAxis::LeftX)));
  if (name == "Vertical") return Combine(KeyAxis("s", "down", "w", "up"), -Dead(Pad(PadAxis::LeftY)));
  if (name == "Mouse X") return s.mouseDelta.x * 0.1f;
  if (name == "Mouse Y") return s.mouseDelta.y * 0.1f;
  if (name == "Mouse ScrollWheel") return s.scroll.y * 0.1f;
  if (name == "Horizontal3") {
    float d = (PadHeld(PadButton::DpadRight) ? 1.0f : 0.0f) - (PadHeld(PadButton::DpadLeft) ? 1.0f : 0.0f);
    return Combine(d, Dead(Pad(PadAxis::RightX)));
  }
  if (name == "Vertical3") {
    float d = (PadHeld(PadButton::DpadUp) ? 1.0f : 0.0f) - (PadHeld(PadButton::DpadDown) ? 1.0f : 0.0f);
    return Combine(d, -Dead(Pad(PadAxis::RightY)));
  }
  if (name == "Vertical2") return std::clamp(Pad(PadAxis::TriggerRight) - Pad(PadAxis::TriggerLeft), -1.0f, 1.0f);
  if (s.warned.insert(name).second) Log::Warning("Input axis '" + name + "' is not set up");
  return 0.0f;
}

KeyState ButtonState(const std::string& name) {
  auto& s = S();
  if (auto it = s.buttonOverrides.find(name); it != s.buttonOverrides.end()) return it->second;
  for (auto& b : Buttons()) {
    if (name != b.name) continue;
    KeyState out;
    auto merge = [&](const KeyState& k) {
      out.held |= k.held;
      out.down |= k.down;
      out.up |= k.up;
    };
    for (auto p : b.pad) merge(s.pad[static_cast<int>(p)]);
    for (auto* k : b.keys) {
      if (auto it = s.keys.find(k); it != s.keys.end()) merge(it->second);
    }
    if (b.mouseButton >= 0) {
      merge(s.mouse[b.mouseButton]);
      // The first touch presses the primary button too.
      for (auto& t : s.touches) {
        if (t.finger != s.touches.front().finger) continue;
        out.held |= t.stage != TouchStage::Up && t.stage != TouchStage::Cancelled;
        out.down |= t.stage == TouchStage::Down;
        out.up |= t.stage == TouchStage::Up;
      }
    }
    return out;
  }
  if (s.warned.insert(name).second) Log::Warning("Input button '" + name + "' is not set up");
  return {};
}

void Press(KeyState& k, bool down) {
  if (down && !k.held) {
    k.down = true;
    S().anyDown = true;
  }
  if (!down && k.held) k.up = true;
  k.held = down;
}

}  // namespace

bool Input::IsKeyHeld(const std::string& key) {
  auto it = S().keys.find(key);
  return it != S().keys.end() && it->second.held;
}
bool Input::KeyWentDown(const std::string& key) {
  auto it = S().keys.find(key);
  return it != S().keys.end() && it->second.down;
}
bool Input::KeyWentUp(const std::string& key) {
  auto it = S().keys.find(key);
  return it != S().keys.end() && it->second.up;
}
bool Input::IsMouseButtonHeld(int b) { return b >= 0 && b < 3 && S().mouse[b].held; }
bool Input::MouseButtonWentDown(int b) { return b >= 0 && b < 3 && S().mouse[b].down; }
bool Input::MouseButtonWentUp(int b) { return b >= 0 && b < 3 && S().mouse[b].up; }
glm::vec2 Input::PointerPosition() { return S().mousePos; }
glm::vec2 Input::ScrollMovement() { return S().scroll; }
float Input::Axis(const std::string& name) { return AxisValue(name); }
float Input::AxisSnapped(const std::string& name) {
  float v = AxisValue(name);
  return v > 0.5f ? 1.0f : (v < -0.5f ? -1.0f : (v == 0 ? 0.0f : v));
}
bool Input::IsButtonHeld(const std::string& name) { return ButtonState(name).held; }
bool Input::ButtonWentDown(const std::string& name) { return ButtonState(name).down; }
bool Input::ButtonWentUp(const std::string& name) { return ButtonState(name).up; }
int Input::TouchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::TouchAt(int i) {
  if (i < 0 || i >= TouchCount()) return {};
  return S().touches[i];
}
const std::vector<Touch>& Input::touches() { return S().touches; }
bool Input::AnyKeyHeld() {
  auto& s = S();
  for (auto& [k, v] : s.keys) {
    if (v.held) return true;
  }
  for (auto& m : s.mouse) {
    if (m.held) return true;
  }
  for (auto& p : s.pad) {
    if (p.held) return true;
  }
  for (auto& [k, v] : s.buttonOverrides) {
    if (v.held) return true;
  }
  return false;
}
bool Input::AnyKeyWentDown() { return S().anyDown; }
std::vector<std::string> Input::KeysWentDown() {
  std::vector<std::string> out;
  for (auto& [k, v] : S().keys) {
    if (v.down) out.push_back(k);
  }
  return out;
}
bool Input::IsKnownAxis(const std::string& name) { return AxisNames().count(name) > 0; }
bool Input::IsKnownButton(const std::string& name) {
  for (auto& b : Buttons()) {
    if (name == b.name) return true;
  }
  return false;
}
bool Input::pointerOverInterface() { return S().overInterface; }
void Input::SetPointerOverInterface(bool over) { S().overInterface = over; }
bool Input::IsControllerConnected() { return S().controllers > 0; }
void Input::SetControllersConnected(int count) { S().controllers = std::max(count, 0); }
bool Input::IsCursorLocked() { return S().cursorLocked; }
void Input::SetCursorLocked(bool locked) { S().cursorLocked = locked; }

void Input::BeginFrame() {
  auto& s = S();
  auto settle = [](KeyState& k) { k.down = k.up = false; };
  for (auto& [k, v] : s.keys) settle(v);
  for (auto& m : s.mouse) settle(m);
  for (auto& p : s.pad) settle(p);
  for (auto& [k, v] : s.buttonOverrides) settle(v);
  s.mouseDelta = glm::vec2(0.0f);
  s.scroll = glm::vec2(0.0f);
  s.anyDown = false;
  std::erase_if(s.touches,
                [](const Touch& t) { return t.stage == TouchStage::Up || t.stage == TouchStage::Cancelled; });
  for (auto& t : s.touches) {
    t.stage = t.liftPending ? TouchStage::Up : TouchStage::Resting;
    t.liftPending = false;
    t.movement = glm::vec2(0.0f);
  }
}

void Input::SetKey(const std::string& key, bool down) { Press(S().keys[key], down); }
void Input::SetMouseButton(int b, bool down) {
  if (b >= 0 && b < 3) Press(S().mouse[b], down);
}
void Input::SetMousePosition(const glm::vec2& p) {
  S().mouseDelta += p - S().mousePos;
  S().mousePos = p;
}
void Input::AddMouseMovement(const glm::vec2& d) { S().mouseDelta += d; }
void Input::AddScroll(const glm::vec2& d) { S().scroll += d; }
void Input::TouchDown(int id, const glm::vec2& p) {
  auto& s = S();
  std::erase_if(s.touches, [&](const Touch& t) { return t.finger == id; });
  s.touches.push_back({id, TouchStage::Down, p, glm::vec2(0.0f)});
  s.anyDown = true;
}
void Input::TouchMove(int id, const glm::vec2& p) {
  for (auto& t : S().touches) {
    if (t.finger != id) continue;
    t.movement += p - t.position;
    t.position = p;
    if (t.stage != TouchStage::Down) t.stage = TouchStage::Moving;
  }
}
void Input::TouchUp(int id) {
  for (auto& t : S().touches) {
    if (t.finger != id) continue;
    // A tap shorter than a frame is still seen going down, then up in the next frame.
    if (t.stage == TouchStage::Down)
      t.liftPending = true;
    else
      t.stage = TouchStage::Up;
  }
}
void Input::SetPadButton(PadButton b, bool down) {
  if (b != PadButton::Count) Press(S().pad[static_cast<int>(b)], down);
}
void Input::SetPadAxis(PadAxis a, float v) {
  if (a != PadAxis::Count) S().padAxes[static_cast<int>(a)] = std::clamp(v, -1.0f, 1.0f);
}
void Input::SetAxisOverride(const std::string& name, float v) { S().axisOverrides[name] = v; }
void Input::SetButtonOverride(const std::string& name, bool down) { Press(S().buttonOverrides[name], down); }
void Input::ClearOverride(const std::string& name) {
  S().axisOverrides.erase(name);
  S().buttonOverrides.erase(name);
}
void Input::ResetAll() { S() = InputState(); }

bool Input::IsKeyName(const std::string& key) {
  if (key.size() == 1)
    return std::isalnum(static_cast<unsigned char>(key[0])) || std::ispunct(static_cast<unsigned char>(key[0]));
  static const std::set<std::string> names = {
      "space",      "escape",    "return",    "tab",  "backspace", "delete", "insert",       "home",        "end",
      "page up",    "page down", "up",        "down", "left",      "right",  "left shift",   "right shift", "left ctrl",
      "right ctrl", "left alt",  "right alt", "f1",   "f2",        "f3",     "f4",           "f5",          "f6",
      "f7",         "f8",        "f9",        "f10",  "f11",       "f12",    "keypad enter", "keypad +",    "keypad -"};
  return names.count(key) > 0;
}

}  // namespace lark
