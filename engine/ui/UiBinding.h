#pragma once
// Calls that a widget makes by name when it is used, set in scene files next to the widget:
//
//   "OnClick": { "Object": "Interface/Controller", "Operation": "GUIController.Breaks" }
//   "OnValueChanged": [ { "Object": "Options", "Operation": "OptionsController.UnitsDropdownValueChanged",
//                         "Arguments": ["$self"] } ]
//
// "Operation" is "<component class>.<operation>" of the registered class on that object.
// Arguments are values as in scene files; "$value" stands for the widget's new value (slider
// value, drop-down index, toggle state, field text) and "$self" for the widget's own object,
// so an operation taking the widget (a Ref<Dropdown>) receives it. Without "Arguments" a
// one-argument overload gets the new value when the event has one, else the operation is
// called with none.
#include <string>
#include <vector>

#include "core/Attributes.h"

namespace lark::ui {

struct UiCall {
  std::string Object;
  std::string Operation;
  std::vector<Value> Arguments;
  bool hasArguments = false;  // "Arguments" was given (possibly empty)
};

struct UiCalls {
  std::vector<UiCall> calls;
  bool empty() const { return calls.empty(); }
};

// Runs each call; a call that cannot be made logs one line naming the widget, the event and
// what is missing; an operation that throws logs "Exception in <operation>: " + message.
// `value` is null for events without a value.
void InvokeCalls(const UiCalls& calls, const Component& sender, const char* eventName, const Value& value);

}  // namespace lark::ui

namespace lark {
template <>
struct ValueTraits<ui::UiCall, void> {
  static Value To(const ui::UiCall& c);
  static void From(const Value& j, ui::UiCall& out, Resolver*);
};
template <>
struct ValueTraits<ui::UiCalls, void> {
  static Value To(const ui::UiCalls& c);
  // One call as an object, or a list of them.
  static void From(const Value& j, ui::UiCalls& out, Resolver*);
};
}  // namespace lark
