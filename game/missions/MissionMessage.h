#pragma once
// The mission help box: one line saying what the mission needs next, with an icon. A start or
// completion message hides itself after 5 seconds (ShowingDelayed); the others stay until
// the controller hides them. Showing a box that is already up changes nothing (neither the
// flags nor a timer), but the text and icon setters always change its content.
#include <string>

#include "core/Attributes.h"
#include "core/GameObject.h"
#include "progress/HelpMessage.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace larkspur {

class MissionMessage : public HelpMessage {
  LARK_CLASS(MissionMessage)
 public:
  lark::Ref<lark::GameObject> MessageBox;
  lark::Ref<lark::ui::Text> MessageText;
  lark::Ref<lark::ui::Image> HelpIcon;
  bool Showing = false;
  bool ShowingDelayed = false;  // up, and will hide itself
  // Icon pictures (registered picture or icon names).
  std::string StopSprite = "brake", OpenDoorSprite = "doors_open", ExclamationSprite = "info",
              DecoupleSprite = "decouple", FreightSprite = "cars", PassengerSprite = "station", Checkmark = "check",
              MissionStart = "play";

  static constexpr double kDelayedHideSeconds = 5.0;

  void ShowMessage(bool DelayedHide);
  void HideMessageNow();
  void SetMessageText(const std::string& text);
  void SetHelpIconStop() { SetIcon(StopSprite); }
  void SetHelpIconDoor() { SetIcon(OpenDoorSprite); }
  void SetHelpExclamation() { SetIcon(ExclamationSprite); }
  void SetHelpDecouple() { SetIcon(DecoupleSprite); }
  void SetHelpFreight() { SetIcon(FreightSprite); }
  void SetHelpPassenger() { SetIcon(PassengerSprite); }
  void SetHelpCheckmark() { SetIcon(Checkmark); }
  void SetHelpMissionStart() { SetIcon(MissionStart); }
  bool IsShowing() const override { return Showing; }
  bool BoxVisible() const;

  void Awake() override;

 private:
  void SetIcon(const std::string& picture);
  lark::Routine HideLater();
};

}  // namespace larkspur
