#pragma once
// The definition of an animation state machine, shared by every Animator that uses it:
// states (each a clip, possibly none, and a speed), boolean parameters with their starting
// values, and transitions that fire on parameter values.
//
//   auto driver = std::make_shared<lark::AnimatorController>("DriverFigure");
//   driver->Bool("Dance").Bool("Bboy")
//          .State("Idle", standClip).State("Dance", danceClip).State("Bboy", bboyClip)
//          .Transition(lark::AnimatorController::AnyState, "Bboy", {{"Bboy", true}})
//          .Transition(lark::AnimatorController::AnyState, "Dance", {{"Dance", true}, {"Bboy", false}})
//          .Transition(lark::AnimatorController::AnyState, "Idle", {{"Dance", false}, {"Bboy", false}});
//
// Declare parameters and states before the transitions that name them; a transition naming
// an unknown state or parameter is refused with one error line. The first state added is
// the default unless DefaultState says otherwise.
#include <memory>
#include <string>
#include <vector>

#include "anim/AnimationClip.h"

namespace lark {

struct AnimatorCondition {
  std::string parameter;
  bool value = true;  // the transition needs the parameter to hold this value
};

struct AnimatorStateInfo {
  std::string name;
  ClipRef clip;        // may be empty: a state that moves nothing
  float speed = 1.0f;  // multiplies the animator's speed
};

struct AnimatorTransition {
  int from = -1;  // state index; -1: from any state (never into the state it is in)
  int to = 0;
  std::vector<AnimatorCondition> conditions;  // all must hold
  // Fraction of the source state's clip that must have played (-1: any time).
  float exitTime = -1.0f;
};

struct AnimatorParameter {
  std::string name;
  bool initial = false;
};

class AnimatorController {
 public:
  static constexpr const char* AnyState = "Any State";

  explicit AnimatorController(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

  // A state of an existing name gets the new clip and speed.
  AnimatorController& State(std::string name, ClipRef clip, float speed = 1.0f);
  AnimatorController& Bool(std::string name, bool initial = false);
  AnimatorController& Transition(const std::string& from, const std::string& to,
                                 std::vector<AnimatorCondition> conditions, float exitTime = -1.0f);
  AnimatorController& DefaultState(const std::string& name);

  const std::vector<AnimatorStateInfo>& states() const { return states_; }
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
  int defaultState() const { return states_.empty() ? -1 : defaultState_; }
  int FindState(const std::string& name) const;
  int FindParameter(const std::string& name) const;

 private:
  std::string name_;
  std::vector<AnimatorStateInfo> states_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorTransition> transitions_;
  int defaultState_ = 0;
};

using ControllerRef = std::shared_ptr<const AnimatorController>;

// State machines by name, for scene files; like the clip library it outlives runtime resets.
class AnimatorControllers {
 public:
  static void Register(ControllerRef controller);
  static ControllerRef Find(const std::string& name);
  static void Clear();
};

}  // namespace lark
