/*
 * Shows and hides the mission help box and sets its text and icon. ShowMessage opens the box and,
 * for a delayed message, starts the HideLater routine that closes it; HideMessageNow closes it at
 * once. Showing is what IsShowing reports to callers, while BoxVisible asks the box object itself.
 * Content is set separately from visibility, so text and icon can be prepared while the box is
 * still hidden.
 */
#include "missions/MissionMessage.h"

namespace larkspur {

void MissionMessage::Awake() {
  if (MessageBox) MessageBox->SetActiveFlag(false);
  Showing = false;
  ShowingDelayed = false;
}

bool MissionMessage::BoxVisible() const { return MessageBox && MessageBox->ActiveFlag(); }

void MissionMessage::ShowMessage(bool DelayedHide) {
  // The test uses the object's own active flag, not Showing, so a box switched off from elsewhere
  // can be opened again even if Showing is still true. Without a MessageBox this never returns
  // early, and the flags are set all the same.
  if (BoxVisible()) return;
  if (MessageBox) MessageBox->SetActiveFlag(true);
  Showing = true;
  if (DelayedHide) {
    ShowingDelayed = true;
    StartRoutine(HideLater());
  }
}

lark::Routine MissionMessage::HideLater() {
  // The routine is suspended here while frames go on; the lines below run when the wait of
  // kDelayedHideSeconds is over.
  co_await lark::Wait(kDelayedHideSeconds);
  if (MessageBox) MessageBox->SetActiveFlag(false);
  Showing = false;
  ShowingDelayed = false;
}

void MissionMessage::HideMessageNow() {
  if (MessageBox) MessageBox->SetActiveFlag(false);
  Showing = false;
}

void MissionMessage::SetMessageText(const std::string& text) {
  if (MessageText) MessageText->SetText(text);
}

void MissionMessage::SetIcon(const std::string& picture) {
  if (HelpIcon) HelpIcon->SetPicture(picture);
}

// The icon names are fields, so a scene can replace a default such as "brake" without a code
// change.
void MissionMessage::Describe(lark::ClassBuilder<MissionMessage>& c) {
  c.Field("MessageBox", &MissionMessage::MessageBox);
  c.Field("MessageText", &MissionMessage::MessageText);
  c.Field("HelpIcon", &MissionMessage::HelpIcon);
  c.Field("Showing", &MissionMessage::Showing);
  c.Field("ShowingDelayed", &MissionMessage::ShowingDelayed);
  c.Field("StopSprite", &MissionMessage::StopSprite);
  c.Field("OpenDoorSprite", &MissionMessage::OpenDoorSprite);
  c.Field("ExclamationSprite", &MissionMessage::ExclamationSprite);
  c.Field("DecoupleSprite", &MissionMessage::DecoupleSprite);
  c.Field("FreightSprite", &MissionMessage::FreightSprite);
  c.Field("PassengerSprite", &MissionMessage::PassengerSprite);
  c.Field("Checkmark", &MissionMessage::Checkmark);
  c.Field("MissionStart", &MissionMessage::MissionStart);
  c.Op("ShowMessage", &MissionMessage::ShowMessage);
  c.Op("HideMessageNow", &MissionMessage::HideMessageNow);
  c.Op("SetMessageText", &MissionMessage::SetMessageText);
  c.Op("SetHelpIconStop", &MissionMessage::SetHelpIconStop);
  c.Op("SetHelpIconDoor", &MissionMessage::SetHelpIconDoor);
  c.Op("SetHelpExclamation", &MissionMessage::SetHelpExclamation);
  c.Op("SetHelpDecouple", &MissionMessage::SetHelpDecouple);
  c.Op("SetHelpFreight", &MissionMessage::SetHelpFreight);
  c.Op("SetHelpPassenger", &MissionMessage::SetHelpPassenger);
  c.Op("SetHelpCheckmark", &MissionMessage::SetHelpCheckmark);
  c.Op("SetHelpMissionStart", &MissionMessage::SetHelpMissionStart);
}

}  // namespace larkspur
