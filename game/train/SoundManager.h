#pragma once
// The engine's sound, one per engine template: the running sound by speed band (or one loop
// bent in pitch by speed), the train's trundle, and the horn, bell and brake one-shots. It
// sits on the engine's root beside the engine's own audio source, which plays the running
// sound; horn, bell and brakes play on `HornSoundSource`.
#include <cstdint>

#include "audio/AudioSource.h"
#include "core/Attributes.h"

namespace larkspur {

class TrainController;
class CoupleController;
class SceneLoader;

class SoundManager : public lark::Component {
  LARK_CLASS(SoundManager)
 public:
  lark::AudioClipRef HornSound, HornSound2;              // a second horn alternates with the first
  lark::Ref<lark::AudioSource> TrainTrundleSound;        // rolling noise; the train's, taken at start
  lark::Ref<lark::AudioSource> HornSoundSource;          // horn, bell, brakes; by tag "HornSound" when unset
  lark::Ref<lark::AudioSource> InitialPitchSoundSource;  // second source for a low-speed pitch sound
  lark::AudioClipRef IdleSound, SlowSound, MediumSound, FastSound, VeryFastSound, SuperFastSound;
  lark::AudioClipRef BellSound, BreaksSound;
  lark::AudioClipRef PitchSound, InitialPitchSound;
  lark::Ref<TrainController> EngineController;     // the train; found among the parents when unset
  lark::Ref<CoupleController> MyCoupleController;  // found among the parents when unset
  bool Muffled = false;                            // the camera is in the cab: quieter for all but steam engines
  bool PitchSpeed = false;                         // one loop bent in pitch instead of speed bands
  bool InitialPitchSpeed = false;                  // pitch mode with an extra low-speed loop on the second source
  float PitchRatio = 1.5f;                         // pitch at top speed
  float Volume = 1.0f;                             // engine volume and master volume
  bool secondHornPlayed = false;
  lark::Ref<SceneLoader> AdController;  // while it loads a scene all engine sound stops

  // Band mode: the running clip for a speed against the engine's top speed.
  void PlayEngineSound(float speed, float topSpeed);
  void PlayHorn();
  void PlayBell();
  void PlayBreaks();
  // The band clip for |speed| against topSpeed (Idle at a stand).
  const lark::AudioClipRef& BandClip(float speed, float topSpeed) const;

  void Start() override;
  void Update() override;
  // The cab's muffling goes with the train: the menu after a level plays at full level.
  void OnDestroy() override;

 private:
  lark::AudioSource* EngineSource() const;
  bool Loading() const;
  void StopAll();
};

}  // namespace larkspur
