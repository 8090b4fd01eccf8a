#pragma once
// Actions the player can rebind: each has the keys and the controller input that trigger it,
// starting from the defaults its table gives. A rebinding replaces the keys (or the
// controller input) of one action and is refused when another action, or a key the game keeps
// for itself, already uses it; the refusal names that action.
//
// Controller inputs are the named buttons "Fire1".."Fire9" or a named axis pushed past half
// way, written with its direction: "Vertical3+", "Horizontal3-".
//
//   lark::Bindings::SetActions({{"Horn", "Controls.Horn", {"left ctrl", "right ctrl"}, "Fire3"}});
//   if (lark::Bindings::KeyWentDown("Horn")) PlayHorn();
//   lark::RebindResult r = lark::Bindings::Rebind("Horn", lark::BindingDevice::Keyboard, "h");
#include <string>
#include <vector>

#include "core/Notification.h"

namespace lark {

enum class BindingDevice { Keyboard, Controller };

struct BindingAction {
  std::string name;               // the action's name, as code and the stored keys spell it
  std::string labelKey;           // localization key of its label
  std::vector<std::string> keys;  // default keys (Input's key names); may be empty
  std::string pad;                // default controller input; empty: none
};

// A key or controller input that no action may take, with the label key of what owns it.
struct ReservedInput {
  std::string input;
  std::string ownerKey;
};

struct RebindResult {
  bool accepted = false;
  std::string conflict;  // the action (or reserved owner's label key) already using the input
  std::string message;   // one line for the player or the log, in English
};

class Bindings {
 public:
  // Defines the actions (their current bindings become the defaults) and the reserved inputs.
  static void SetActions(std::vector<BindingAction> actions, std::vector<ReservedInput> reserved = {});
  static const std::vector<BindingAction>& actions();  // with their defaults
  static bool HasAction(const std::string& action);

  static const std::vector<std::string>& Keys(const std::string& action);
  static const std::string& Pad(const std::string& action);
  // The action whose keys (or controller input) hold `input`, else empty.
  static std::string ActionUsing(BindingDevice device, const std::string& input);

  // One of the action's keys went down in this frame.
  static bool KeyWentDown(const std::string& action);
  // The action's controller input is held now (a button held, an axis past half way).
  static bool PadHeld(const std::string& action);

  // Binds `input` alone to the action. Refused for an unknown action or input, an input
  // another action holds, or a reserved one; binding an action to what it has is accepted.
  static RebindResult Rebind(const std::string& action, BindingDevice device, const std::string& input);
  // Every action back to its defaults.
  static void ResetToDefaults();

  // Stored form: keys joined by ',' ("left ctrl,right ctrl"), a controller input as is.
  static std::string KeysText(const std::string& action);
  // Restores one action from its stored form; false (and nothing changes) when the text
  // names an unknown input or one that another action already has; `error` says which.
  static bool Restore(const std::string& action, BindingDevice device, const std::string& text,
                      std::string* error = nullptr);

  // Whether `input` is a controller input the bindings understand.
  static bool IsPadInput(const std::string& input);
  // A key or controller input as the player reads it: "Left Ctrl", "H", "Space", "X" (Fire3).
  static std::string InputLabel(const std::string& input);
  // The controller input that went down in this frame (a button pressed, an axis pushed
  // past half way), else empty.
  static std::string PadInputWentDown();

  // Raised after any binding changed (rebinding, reset, restore).
  static Notification<>& changed();
};

}  // namespace lark
