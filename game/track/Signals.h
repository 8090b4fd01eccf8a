#pragma once
// Line-side signals. SignalSwitcher (two lamps) and SignalSwitcherNew (several lamps) turn red
// when a train comes within 10 m and back to green waitTime seconds after the last frame a
// train was that close; SignalSwitcherS12 flashes its two lamps in turn, one a second.
#include <string>
#include <vector>

#include "core/Attributes.h"

namespace larkspur {

// What the red-behind-the-train signals share: the trains watched and the wait.
class SignalBase : public lark::Component {
 public:
  std::int32_t minWait = 20, maxWait = 20, waitTime = 20;  // seconds
  bool Switch = false;
  lark::Ref<lark::GameObject> Train;  // the object tagged "Player" when empty
  lark::Ref<lark::GameObject> SecondTrain;

  void Start() override;
  void OnEnable() override;
  void Update() override;

 protected:
  virtual void ShowRed() = 0;
  virtual void ShowGreen() = 0;
  lark::Routine SwitchBack();
};

class SignalSwitcher : public SignalBase {
  LARK_CLASS(SignalSwitcher)
  lark::Ref<lark::GameObject> SignalRed, SignalGreen;
  void Start() override;

 protected:
  void ShowRed() override;
  void ShowGreen() override;
};

class SignalSwitcherNew : public SignalBase {
  LARK_CLASS(SignalSwitcherNew)
  std::vector<lark::Ref<lark::GameObject>> Signals;
  lark::Ref<lark::GameObject> RedLight, GreenLight;

 protected:
  void ShowRed() override;
  void ShowGreen() override;
};

class SignalSwitcherS12 : public lark::Component {
  LARK_CLASS(SignalSwitcherS12)
  std::vector<lark::Ref<lark::GameObject>> Signals;  // exactly two lamps
  std::int32_t lightIndex = 0;

  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  lark::Routine Alternate();
};

}  // namespace larkspur
