#include "input/Bindings.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "input/Input.h"

namespace lark {

namespace {

constexpr float kAxisPushed = 0.5f;  // an axis counts as pressed past half way

struct Bound {
  std::vector<std::string> keys;
  std::string pad;
};

struct BindingsState {
  std::vector<BindingAction> actions;
  std::vector<ReservedInput> reserved;
  std::map<std::string, Bound> bound;
  std::map<std::string, float> lastAxis;  // for PadInputWentDown
  Notification<> changed;
};

BindingsState& BindingsOf() {
  static BindingsState s;
  return s;
}

const std::vector<std::string> kPadButtons = {"Fire1", "Fire2", "Fire3", "Fire4", "Fire5",
                                              "Fire6", "Fire7", "Fire8", "Fire9"};
const std::vector<std::string> kPadAxes = {"Horizontal3", "Vertical3"};

const BindingAction* FindAction(const std::string& action) {
  for (const BindingAction& a : BindingsOf().actions) {
    if (a.name == action) return &a;
  }
  return nullptr;
}

bool BoundHolds(const Bound& b, BindingDevice device, const std::string& input) {
  if (device == BindingDevice::Controller) return b.pad == input;
  return std::find(b.keys.begin(), b.keys.end(), input) != b.keys.end();
}

bool IsInput(BindingDevice device, const std::string& input) {
  return device == BindingDevice::Controller ? Bindings::IsPadInput(input) : Input::IsKeyName(input);
}

std::vector<std::string> SplitKeys(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    if (comma > start) out.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return out;
}

// Who else holds the input: another action's name, a reserved owner's label key, or empty.
std::string OtherHolder(const std::string& action, BindingDevice device, const std::string& input) {
  for (const ReservedInput& r : BindingsOf().reserved) {
    if (device == BindingDevice::Keyboard && r.input == input) return r.ownerKey;
  }
  for (const BindingAction& a : BindingsOf().actions) {
    if (a.name != action && BoundHolds(BindingsOf().bound[a.name], device, input)) return a.name;
  }
  return {};
}

}  // namespace

void Bindings::SetActions(std::vector<BindingAction> actions, std::vector<ReservedInput> reserved) {
  auto& s = BindingsOf();
  s.actions = std::move(actions);
  s.reserved = std::move(reserved);
  s.bound.clear();
  for (const BindingAction& a : s.actions) s.bound[a.name] = {a.keys, a.pad};
  s.changed.Raise();
}

const std::vector<BindingAction>& Bindings::actions() { return BindingsOf().actions; }
bool Bindings::HasAction(const std::string& action) { return FindAction(action) != nullptr; }

const std::vector<std::string>& Bindings::Keys(const std::string& action) {
  static const std::vector<std::string> none;
  auto it = BindingsOf().bound.find(action);
  return it == BindingsOf().bound.end() ? none : it->second.keys;
}

const std::string& Bindings::Pad(const std::string& action) {
  static const std::string none;
  auto it = BindingsOf().bound.find(action);
  return it == BindingsOf().bound.end() ? none : it->second.pad;
}

std::string Bindings::ActionUsing(BindingDevice device, const std::string& input) {
  for (const BindingAction& a : BindingsOf().actions) {
    if (BoundHolds(BindingsOf().bound[a.name], device, input)) return a.name;
  }
  return {};
}

bool Bindings::KeyWentDown(const std::string& action) {
  for (const std::string& key : Keys(action)) {
    if (Input::KeyWentDown(key)) return true;
  }
  return false;
}

bool Bindings::PadHeld(const std::string& action) {
  const std::string& pad = Pad(action);
  if (pad.empty()) return false;
  const char last = pad.back();
  if (last == '+' || last == '-') {
    const float v = Input::Axis(pad.substr(0, pad.size() - 1));
    return last == '+' ? v > kAxisPushed : v < -kAxisPushed;
  }
  return Input::IsButtonHeld(pad);
}

RebindResult Bindings::Rebind(const std::string& action, BindingDevice device, const std::string& input) {
  RebindResult r;
  const BindingAction* a = FindAction(action);
  if (!a) {
    r.message = "There is no action '" + action + "' to bind";
    return r;
  }
  if (!IsInput(device, input)) {
    r.message = "'" + input + "' is not a " + (device == BindingDevice::Keyboard ? "key" : "controller input") +
                " the game knows";
    return r;
  }
  r.conflict = OtherHolder(action, device, input);
  if (!r.conflict.empty()) {
    r.message = InputLabel(input) + " is already used by " + r.conflict;
    return r;
  }
  Bound& b = BindingsOf().bound[action];
  if (device == BindingDevice::Controller)
    b.pad = input;
  else
    b.keys = {input};
  r.accepted = true;
  BindingsOf().changed.Raise();
  return r;
}

void Bindings::ResetToDefaults() {
  auto& s = BindingsOf();
  for (const BindingAction& a : s.actions) s.bound[a.name] = {a.keys, a.pad};
  s.changed.Raise();
}

std::string Bindings::KeysText(const std::string& action) {
  std::string out;
  for (const std::string& k : Keys(action)) out += (out.empty() ? "" : ",") + k;
  return out;
}

bool Bindings::Restore(const std::string& action, BindingDevice device, const std::string& text, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (!FindAction(action)) return fail("there is no action '" + action + "'");
  std::vector<std::string> inputs = device == BindingDevice::Keyboard ? SplitKeys(text) : std::vector<std::string>{};
  if (device == BindingDevice::Controller && !text.empty()) inputs.push_back(text);
  for (const std::string& input : inputs) {
    if (!IsInput(device, input)) return fail("'" + input + "' is not a key or controller input the game knows");
    const std::string other = OtherHolder(action, device, input);
    if (!other.empty()) return fail("'" + input + "' is already used by " + other);
  }
  Bound& b = BindingsOf().bound[action];
  if (device == BindingDevice::Controller)
    b.pad = text;
  else
    b.keys = inputs;
  BindingsOf().changed.Raise();
  return true;
}

bool Bindings::IsPadInput(const std::string& input) {
  if (std::find(kPadButtons.begin(), kPadButtons.end(), input) != kPadButtons.end()) return true;
  if (input.size() < 2 || (input.back() != '+' && input.back() != '-')) return false;
  const std::string axis = input.substr(0, input.size() - 1);
  return std::find(kPadAxes.begin(), kPadAxes.end(), axis) != kPadAxes.end();
}

std::string Bindings::InputLabel(const std::string& input) {
  // Controller inputs by the buttons of a usual controller (see Input's button map).
  static const std::map<std::string, std::string> pad = {{"Fire1", "A"},
                                                         {"Fire2", "B"},
                                                         {"Fire3", "X"},
                                                         {"Fire4", "Y"},
                                                         {"Fire5", "LB"},
                                                         {"Fire6", "RB"},
                                                         {"Fire7", "Start"},
                                                         {"Fire8", "L3"},
                                                         {"Fire9", "Back"},
                                                         {"Vertical3+", "RS Up"},
                                                         {"Vertical3-", "RS Down"},
                                                         {"Horizontal3+", "RS Right"},
                                                         {"Horizontal3-", "RS Left"}};
  if (auto it = pad.find(input); it != pad.end()) return it->second;
  std::string out = input;
  bool wordStart = true;
  for (char& c : out) {
    if (wordStart) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    wordStart = c == ' ';
  }
  return out;
}

std::string Bindings::PadInputWentDown() {
  std::string found;
  for (const std::string& b : kPadButtons) {
    if (found.empty() && Input::ButtonWentDown(b)) found = b;
  }
  for (const std::string& axis : kPadAxes) {
    const float v = Input::Axis(axis);
    float& last = BindingsOf().lastAxis[axis];
    if (found.empty() && v > kAxisPushed && last <= kAxisPushed) found = axis + "+";
    if (found.empty() && v < -kAxisPushed && last >= -kAxisPushed) found = axis + "-";
    last = v;
  }
  return found;
}

Notification<>& Bindings::changed() { return BindingsOf().changed; }

}  // namespace lark
