#pragma once
// The player's coupler, on the engine's object (tag "Player"): whether the car set hangs behind
// the engine (front-coupled), stands ahead of it being pushed (back-coupled) or is joined
// through yard cars (flexible-coupled), and whether the coupling is locked. The car spacer
// and the shunting yard decide when a set or a yard car is caught or dropped; the couple
// button only changes the lock, and shows which way it stands.
#include <string>

#include "audio/AudioSource.h"
#include "core/Attributes.h"
#include "ui/Button.h"

namespace larkspur {

class CoupleController : public lark::Component {
  LARK_CLASS(CoupleController)
  std::string CoupleSprite = "couple";                   // the button's icon while the coupling is locked
  std::string DeCoupleSprite = "decouple";               // and while it is unlocked
  lark::Ref<lark::ui::Button> CoupleButton;              // the couple button of the current layout
  lark::Ref<lark::ui::Button> CoupleButtonOldInterface;  // and of the older layout
  bool IsFrontCoupled = true;           // the set hangs behind the engine and is pulled or pushed in place
  bool IsBackCoupled = false;           // the set stands ahead of the engine and is pushed
  bool IsFlexibleCoupled = false;       // a car of the set is coupled to a yard car; never cleared in a level
  bool CoupleLocked = true;             // moving away does not leave the set behind
  bool IsShuntingFrontCoupled = false;  // a yard car hangs behind the engine
  bool IsShuntingBackCoupled = false;   // a yard car stands ahead of the engine
  lark::Ref<lark::AudioSource> CouplekSoundSource;  // the coupling sound; may be absent

  // The couple button: locks or unlocks the coupling, sounds, and earns "Decoupler".
  void ToggleCouple();
  // Unlocks the coupling (a switch that parts the train does it), with the sound.
  void DeCouple();
  // The engine has run into the rear of a standing set: it now pushes the set.
  void BackCouple(bool achievement);
  // Counts a back coupling towards "Backcoupler" and "Back Couple Master".
  void BackCoupleAchievement();
  void PlayCoupleSound();
  // Both buttons show the icon of the lock's state.
  void ShowLockIcon();

  void Start() override;
  void Update() override;
};

}  // namespace larkspur
