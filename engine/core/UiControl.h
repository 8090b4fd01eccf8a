#pragma once
// What a scripted player can do to an interface control; widgets implement the parts that
// apply to them. Used by the scenario runner's ui.* commands.
#include <string>

namespace lark {

class UiControl {
 public:
  virtual ~UiControl() = default;
  // Each returns false when the control does not take that kind of input.
  virtual bool UiClick() { return false; }
  virtual bool UiSetValue(float) { return false; }
  virtual bool UiChoose(int) { return false; }
  virtual bool UiSetText(const std::string&) { return false; }
};

}  // namespace lark
