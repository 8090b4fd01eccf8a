#pragma once
// The hints of a first drive: an overlay over the driving interface naming the controls of
// the layout in use (the speed lever or the speed buttons, the brake, horn and bell, the
// camera) and their keys. It shows the first time a player drives, goes at the next press of
// a key, button, mouse or finger, and does not come back: "DrivingHintsShown" is stored as 1.
// ShowAgain() (the information screen's button) clears the flag so the next drive shows them.
#include "core/Attributes.h"
#include "core/GameObject.h"
#include "ui/Text.h"

namespace larkspur {

class GUIController;

class DrivingHints : public lark::Component {
  LARK_CLASS(DrivingHints)
 public:
  lark::Ref<GUIController> MyGUIController;  // absent: the hints are shown outside a level
  lark::Ref<lark::GameObject> HintsPanel;
  lark::Ref<lark::ui::Text> SpeedHint;  // names the lever or the buttons, as the layout has
  bool AlwaysShow = false;              // shown whatever is stored (the information screen)
  bool Showing = false;

  void Show();
  void Dismiss();
  static void ShowAgain();
  // Closed by this frame's press (which is then nobody else's).
  bool JustDismissed() const;

  void Start() override;
  void Update() override;

 private:
  int shownFrames_ = 0;
  long long dismissedFrame_ = -1;
};

}  // namespace larkspur
