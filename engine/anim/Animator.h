#pragma once
// The state-machine player: runs one AnimatorController on this object.
//
//   auto& figure = driver.AddComponent<lark::Animator>();
//   figure.SetController(lark::anim::DriverDances(stand, dance, bboy));
//   figure.SetBool("Dance", true);        // the next frame it is in "Dance"
//   gearAnimator.Play("gear");             // jump to a state (no restart if already there)
//   gearAnimator.speed = trainSpeed / 5;
//
// Every frame: at most one transition fires (those from the current state first, then those
// from any state, each in the order declared), then the current state's time advances by
// frame time x speed x the state's own speed and its pose is written to the parts. Changes of
// state are immediate (no cross-fade). A once clip holds its last pose while the machine stays
// in its state. The machine keeps its state and parameters while disabled.
#include <string>
#include <vector>

#include "anim/AnimatorController.h"
#include "anim/PoseMixer.h"
#include "core/Attributes.h"
#include "core/Component.h"

namespace lark {

class Animator : public Component {
  LARK_CLASS(Animator)
 public:
  float speed = 1.0f;  // playback rate of the whole machine; signed, 0 holds the pose

  // Starts the machine in its default state with every parameter at its starting value.
  void SetController(ControllerRef controller);
  const ControllerRef& controller() const { return controller_; }

  // Jumps to the named state from its start; the state already running carries on. An
  // unknown name logs one warning and changes nothing.
  bool Play(const std::string& stateName);
  // Jumps to the named state at a fraction of its clip (restarts the current state too).
  bool Play(const std::string& stateName, float normalizedTime);

  // An unknown parameter logs one warning; SetBool then changes nothing, GetBool gives false.
  bool SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  bool HasParameter(const std::string& name) const;

  bool HasState(const std::string& name) const;
  // Every state of the machine, in the order declared.
  std::vector<std::string> stateNames() const;
  // Empty while there is no controller.
  std::string currentStateName() const;
  bool IsInState(const std::string& name) const { return controller_ && currentStateName() == name; }
  float stateTime() const { return time_; }  // seconds into the current state's clip
  // How much of the current state's clip has played since the state was entered (1.5: one and
  // a half passes).
  float playedFraction() const { return played_; }

  // Back to the default state and the starting parameter values.
  void ResetMachine();

  void Update() override;

  // Field form for scene files: a controller registered in the AnimatorControllers library.
  std::string ControllerName() const;
  void SetControllerByName(std::string name);

 private:
  struct StateRun {
    PoseMixer::Binding binding;
    bool bound = false;
    bool warned = false;
  };
  void Enter(int state, float normalizedTime);
  bool ConditionsHold(const AnimatorTransition& t) const;
  void FireTransition();
  std::string Where() const;

  ControllerRef controller_;
  std::vector<char> params_;
  std::vector<StateRun> runs_;
  int current_ = -1;
  float time_ = 0.0f;
  float played_ = 0.0f;
  PoseMixer mixer_;
};

}  // namespace lark
