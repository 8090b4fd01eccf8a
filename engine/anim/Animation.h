#pragma once
// The clip player: named states, each playing one clip at its own signed speed.
//
//   auto& anim = wheelSet.AddComponent<lark::Animation>();
//   anim.AddClip(lark::anim::WheelSpin("Wheel", {1, 0, 0}, 180.0f));
//   anim.Play();                                   // the default state (the first added)
//   for (lark::AnimationState& s : anim.states()) s.speed = trainSpeed / 1.4f;
//
// A playing state's time advances by frame time x speed every frame and its pose is written
// to the parts in this component's Update. Speed 0 holds the pose; a negative speed plays
// backward (looping clips wrap). A once clip stops on its last pose (its first when running
// backward). Stop() leaves the parts where they are and keeps each state's time, so a
// looping clip played again carries on from there; a once clip that had finished starts over.
// State names are plain names: the engine gives none of them a special meaning.
#include <list>
#include <string>
#include <vector>

#include "anim/AnimationClip.h"
#include "anim/PoseMixer.h"
#include "core/Attributes.h"
#include "core/Component.h"

namespace lark {

class AnimationState {
 public:
  AnimationState(std::string name, ClipRef clip) : name_(std::move(name)), clip_(std::move(clip)) {}

  const std::string& name() const { return name_; }
  const ClipRef& clip() const { return clip_; }
  float length() const { return clip_->length(); }
  bool looping() const { return clip_->looping(); }
  // Time as a fraction of the clip (0 at the start, 1 at the end).
  float normalizedTime() const;
  void SetNormalizedTime(float t);

  float speed = 1.0f;    // playback rate, signed: 1 as made, -1 backward, 0 holds the pose
  float time = 0.0f;     // seconds into the clip
  float weight = 1.0f;   // share of the pose when several playing states move the same part
  bool enabled = false;  // playing: time advances and the pose is applied

 private:
  friend class Animation;
  std::string name_;
  ClipRef clip_;
  PoseMixer::Binding binding_;
  bool bound_ = false;
  bool warned_ = false;  // a missing part has been reported once
};

class Animation : public Component {
  LARK_CLASS(Animation)
 public:
  // Plays the default state when the component is first enabled (and on each re-enable),
  // unless Play or Stop was called first.
  bool playAutomatically = true;

  // Adds a state for `clip` named `stateName` (the clip's name when empty); a state of that
  // name gets the new clip. Returns nullptr (one error line) for a missing clip.
  AnimationState* AddClip(ClipRef clip, std::string stateName = "");
  // False when there is no such state.
  bool RemoveClip(const std::string& stateName);

  // The state Play() plays: the one set here, else the first added.
  void SetDefaultState(const std::string& stateName) { defaultState_ = stateName; }
  AnimationState* defaultState();
  const AnimationState* defaultState() const;

  AnimationState* state(const std::string& name);
  const AnimationState* state(const std::string& name) const;
  // Every state, in the order added; references stay valid until that state is removed.
  std::list<AnimationState>& states() { return states_; }
  const std::list<AnimationState>& states() const { return states_; }

  // Plays the default state. False (one warning) when there is none.
  bool Play();
  // Plays the named state and stops the others. Playing the state already playing changes
  // nothing. An unknown name logs one warning and changes nothing.
  bool Play(const std::string& stateName);
  // Stops every state (the parts keep their pose).
  void Stop();
  bool Stop(const std::string& stateName);
  // Back to the start (the end for a state running backward).
  void Rewind();
  bool Rewind(const std::string& stateName);

  bool isPlaying() const;
  bool IsPlaying(const std::string& stateName) const;

  // Writes the named state's pose at `time` seconds now, without playing it (a barrier that
  // starts raised samples its raising clip at the end).
  bool Sample(const std::string& stateName, float time);

  void OnEnable() override;
  void Update() override;

  // Field forms for scene files: clips named in the AnimationClips library.
  std::vector<std::string> ClipNames() const;
  void AddClipsByName(std::vector<std::string> names);
  std::string DefaultClipName() const;
  void SetDefaultClipByName(std::string name);

 private:
  void Bind(AnimationState& s);
  void StartState(AnimationState& s);
  void WarnMissing(const std::string& what) const;
  std::string Where() const;

  std::list<AnimationState> states_;
  std::string defaultState_;
  PoseMixer mixer_;
  bool autoPlayPending_ = false;
};

}  // namespace lark
