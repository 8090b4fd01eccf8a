#pragma once
// Plays clips from a scene object: one clip at a time (Play/Stop, looped or once) and any
// number of overlapping one-shots (PlayOnTop). A spatial source sits at its object and
// fades with its distance from the active AudioListener.
#include "audio/AudioClip.h"
#include "core/Attributes.h"
#include "core/Component.h"

namespace lark {

// How a spatial source fades between minDistance and maxDistance.
enum class AudioRolloff {
  Logarithmic = 0,  // minDistance / distance, like sound in the open; constant beyond maxDistance
  Linear = 1,       // straight down to silence at maxDistance
};

// Which of the player's volume settings a source follows (Audio::SetGroupVolume).
enum class AudioGroup { Effects, Music };

class AudioSource : public Component {
  LARK_CLASS(AudioSource)
 public:
  AudioClipRef clip;    // what Play plays; assigning another clip stops the one playing
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // playback rate: 1 as made, 2 an octave up; 0..3
  bool loop = false;
  bool playOnAwake = false;  // plays `clip` each time the source becomes enabled
  bool mute = false;
  bool ignorePause = false;    // keeps playing through Audio::PauseAll (interface sounds)
  float spatialBlend = 0.0f;   // 0: heard flat, as in headphones; 1: placed at the object
  float minDistance = 1.0f;    // world units; full volume within it
  float maxDistance = 500.0f;  // world units
  AudioRolloff rolloff = AudioRolloff::Logarithmic;
  // Seconds over which Play, while a clip plays, fades the old clip out and the new one in
  // (0: the old one stops at once).
  float crossfade = 0.0f;
  AudioGroup group = AudioGroup::Effects;

  ~AudioSource() override;

  // Starts `clip` from its beginning (again, if it was playing). Nothing without a clip or
  // while the source is disabled.
  void Play();
  // Stops the clip and every one-shot of this source.
  void Stop();
  // Holds this source's sounds where they are; Resume carries on.
  void Pause();
  void Resume();
  // Plays `oneShot` once on top of whatever plays, at volume × gain (0..1), with
  // this source's pitch and place. Does not change `clip`.
  void PlayOnTop(AudioClipRef oneShot, float gain = 1.0f);

  // True while the clip or any one-shot of this source plays (also while all sound is
  // paused); false after Stop, Pause or the end of a clip played once.
  bool isPlaying() const;
  // Playback position of the clip in seconds.
  float time() const;
  void SetTime(float seconds);
  // The share of `volume` heard at the listener now: volume × distance fade (by
  // spatialBlend), 0 when muted. Before the master volume.
  float audibleVolume() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace lark
