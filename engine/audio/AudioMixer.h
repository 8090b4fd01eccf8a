#pragma once
// The sounds playing now (voices) and their bookkeeping, shared by Audio, AudioSource and
// AudioListener. Internal to engine/audio.
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "audio/AudioClip.h"

namespace lark {

class AudioSource;
class AudioListener;

class AudioMixer {
 public:
  struct Voice {
    AudioSource* owner = nullptr;  // cleared as the source is destroyed
    AudioClipRef clip;
    double position = 0.0;  // frames into the clip
    float extraGain = 1.0f;
    bool oneShot = false;
    bool ran = false;   // was playing on from the last update: the time since then counts
    bool held = false;  // this source is paused (AudioSource::Pause)
    bool seek = false;  // position was set from outside
    int slot = -1;      // device slot, -1 without one
    bool heldOnDevice = false;
    float fade = 1.0f;      // crossfade share, 0..1 (heard as sin(fade * pi / 2))
    float fadeStep = 0.0f;  // change of `fade` per second: > 0 coming in, < 0 leaving
    bool leaving = false;   // the source's clip before the last Play, fading out
    // Equal-power share: two uncorrelated loops crossing keep the loudness steady.
    float heardShare() const { return fade >= 1.0f ? 1.0f : std::sin(fade * 1.5707964f); }
  };

  static AudioMixer& Get();

  // False (one warning line) when the voice limit is reached.
  bool Start(AudioSource& owner, AudioClipRef clip, float extraGain, bool oneShot);
  // Lets the playing clip of `owner` fade out over `seconds` (one at a time; an older
  // leaving clip stops) and makes the next started clip fade in over the same time.
  void FadeOutMain(const AudioSource& owner, float seconds);
  void StopAll(const AudioSource& owner);
  void StopMain(const AudioSource& owner);
  void SetHeld(const AudioSource& owner, bool held);
  Voice* Main(const AudioSource& owner);
  const Voice* Main(const AudioSource& owner) const;
  bool Any(const AudioSource& owner) const;
  // The loudness share of the owner's running clips now (1: one clip at full share; during
  // a crossfade the two shares' power sum), before volume and distance.
  float RunningShare(const AudioSource& owner) const;
  void Forget(const AudioSource& owner);

  void AddListener(AudioListener& l);
  void RemoveListener(const AudioListener& l);
  AudioListener* CurrentListener() const;
  // The distance fade and listener-space direction of a source now.
  float SpatialGain(const AudioSource& s) const;
  glm::vec3 Direction(const AudioSource& s) const;

  // Attaches the per-frame update to the runtime in use (again after a runtime reset).
  void EnsureHooked();
  void Update(float seconds);
  void StopEverything();
  void CloseDevice();
  int voices() const { return static_cast<int>(voices_.size()); }
  // Lets a device be opened again after the last one went away.
  void ForgetLostDevice() { deviceLost_ = false; }

  float master = 1.0f;
  float scene = 1.0f;  // the game's own level (a muffled cab), under the player's master volume
  bool paused = false;
  bool focused = true;
  bool deviceAllowed = true;

 private:
  AudioMixer();
  void Finish(std::size_t index);
  bool WantDevice() const;
  void ListenerPlacement(glm::vec3& position, glm::quat& rotation) const;

  std::vector<Voice> voices_;
  std::vector<AudioListener*> listeners_;  // enabled, oldest first; removed as they disable
  std::weak_ptr<int> hook_;                // expires with the runtime the update is attached to
  bool deviceLost_ = false;
  const AudioSource* pendingFadeIn_ = nullptr;  // the source whose next started clip fades in
  float pendingFadeStep_ = 0.0f;
  float connectionCheck_ = 0.0f;
};

}  // namespace lark
