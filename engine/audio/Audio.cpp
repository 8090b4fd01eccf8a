/*
 * Keeps a list of playing voices whose positions advance by elapsed time, and mirrors them onto
 * device slots when a device is open. Start() adds a voice and hooks Update() to the runtime's
 * frame end; Update() then ends, advances and fades voices before it touches the device. The voice
 * list is the authority: a slot can be missing or lost and the voice still runs to its end. The
 * static Audio functions mostly read or set fields of the one mixer, which the next Update() picks
 * up.
 */
#include "audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "audio/AudioDevice.h"
#include "audio/AudioListener.h"
#include "audio/AudioMixer.h"
#include "audio/AudioSource.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Runtime.h"

namespace lark {
namespace {

constexpr float kMaxPitch = 3.0f;
constexpr float kConnectionCheckSeconds = 1.0f;

// Used for both the voice clock and the device pitch, so the two keep the same speed. A pitch of 5
// becomes 3, a negative one becomes 0 (the position stands still), and NaN or infinity becomes 1.
float EffectivePitch(const AudioSource& s) {
  return std::isfinite(s.pitch) ? std::clamp(s.pitch, 0.0f, kMaxPitch) : 1.0f;
}

// A headless run keeps quiet on the developer's speakers unless a driver is asked for
// explicitly (tests name the null or wave driver).
bool EnvironmentAllowsDevice() {
  const char* headless = std::getenv("LARKSPUR_HEADLESS");
  const char* drivers = std::getenv("ALSOFT_DRIVERS");
  // Unset, empty and "0" all count as not headless.
  bool isHeadless = headless && *headless && std::string(headless) != "0";
  return !isHeadless || (drivers && *drivers);
}

}  // namespace

// ---------------------------------------------------------------- mixer

AudioMixer::AudioMixer() = default;

AudioMixer& AudioMixer::Get() {
  // Never destroyed: sources and clips may be released by static destructors at exit.
  static AudioMixer* m = new AudioMixer();
  return *m;
}

void AudioMixer::EnsureHooked() {
  // The listener's lambda holds the only lasting reference to the token, so hook_ expires together
  // with the runtime's listener list and the next call hooks the new runtime. Without this check
  // each start would add another listener and time would advance several times a frame.
  if (!hook_.expired()) return;
  // The token lives in the runtime's listener list and dies with that runtime.
  auto token = std::make_shared<int>(0);
  hook_ = token;
  Runtime::Get().afterFrame.Add([token] { AudioMixer::Get().Update(Runtime::Get().RealFrameTime()); });
}

bool AudioMixer::Start(AudioSource& owner, AudioClipRef clip, float extraGain, bool oneShot) {
  if (!clip || clip->empty()) return false;
  // The limit counts voices, held and silent ones included, not the device slots in use.
  if (static_cast<int>(voices_.size()) >= AudioDevice::kMaxSlots) {
    Log::Warning("Audio: " + std::to_string(AudioDevice::kMaxSlots) + " sounds are already playing; '" + clip->name() +
                 "' on '" + owner.gameObject().Path() + "' is skipped");
    return false;
  }
  EnsureHooked();
  Voice v;
  v.owner = &owner;
  v.clip = std::move(clip);
  v.extraGain = std::isfinite(extraGain) ? std::clamp(extraGain, 0.0f, 1.0f) : 1.0f;
  v.oneShot = oneShot;
  if (!oneShot && pendingFadeIn_ == &owner) {
    v.fade = 0.0f;
    v.fadeStep = pendingFadeStep_;
  }
  // Cleared by whichever start gets this far, so the Start() meant to fade in must directly follow
  // FadeOutMain().
  pendingFadeIn_ = nullptr;
  voices_.push_back(std::move(v));
  return true;
}

// Erasing shifts later voices down and invalidates references into the list. Callers therefore
// walk backwards, or stay on the same index after the call.
void AudioMixer::Finish(std::size_t index) {
  Voice& v = voices_[index];
  if (v.slot >= 0) AudioDevice::Get().Release(v.slot);
  voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(index));
}

void AudioMixer::StopAll(const AudioSource& owner) {
  for (std::size_t i = voices_.size(); i-- > 0;) {
    if (voices_[i].owner == &owner) Finish(i);
  }
}

void AudioMixer::FadeOutMain(const AudioSource& owner, float seconds) {
  const float step = 1.0f / std::max(seconds, 0.01f);
  // Voices still leaving from an earlier crossfade are cut here, so quick repeated changes don't
  // pile up.
  for (std::size_t i = voices_.size(); i-- > 0;) {
    if (voices_[i].owner == &owner && voices_[i].leaving) Finish(i);
  }
  for (auto& v : voices_) {
    if (v.owner != &owner || v.oneShot) continue;
    v.leaving = true;
    v.fadeStep = -step;
  }
  pendingFadeIn_ = &owner;
  pendingFadeStep_ = step;
}

void AudioMixer::StopMain(const AudioSource& owner) {
  for (std::size_t i = voices_.size(); i-- > 0;) {
    if (voices_[i].owner == &owner && !voices_[i].oneShot && !voices_[i].leaving) Finish(i);
  }
}

void AudioMixer::SetHeld(const AudioSource& owner, bool held) {
  for (auto& v : voices_) {
    if (v.owner == &owner) v.held = held;
  }
}

// The pointer goes into the voice list, so it must not be kept across a call that starts or
// finishes a voice.
AudioMixer::Voice* AudioMixer::Main(const AudioSource& owner) {
  for (auto& v : voices_) {
    if (v.owner == &owner && !v.oneShot && !v.leaving) return &v;
  }
  return nullptr;
}

const AudioMixer::Voice* AudioMixer::Main(const AudioSource& owner) const {
  return const_cast<AudioMixer*>(this)->Main(owner);
}

// Individually held voices don't count, but voices stopped only by the global pause do.
bool AudioMixer::Any(const AudioSource& owner) const {
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.owner == &owner && !v.held; });
}

float AudioMixer::RunningShare(const AudioSource& owner) const {
  float power = 0.0f;
  for (const Voice& v : voices_) {
    if (v.owner != &owner || v.oneShot) continue;
    const float g = v.heardShare();
    power += g * g;
  }
  // Shares combine by power, not by sum: 0.6 and 0.8 give sqrt(0.36 + 0.64) = 1.
  return std::sqrt(power);
}

void AudioMixer::Forget(const AudioSource& owner) { StopAll(owner); }

void AudioMixer::AddListener(AudioListener& l) {
  // Removing first prevents duplicates and moves a listener added again to the end, where
  // CurrentListener() looks first.
  RemoveListener(l);
  listeners_.push_back(&l);
  EnsureHooked();
}

void AudioMixer::RemoveListener(const AudioListener& l) { std::erase(listeners_, &l); }

AudioListener* AudioMixer::CurrentListener() const {
  for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it) {
    if ((*it)->IsInEffect()) return *it;
  }
  return nullptr;
}

void AudioMixer::ListenerPlacement(glm::vec3& position, glm::quat& rotation) const {
  if (AudioListener* l = CurrentListener()) {
    position = l->transform().position();
    rotation = l->transform().rotation();
  } else {
    position = glm::vec3(0.0f);
    rotation = glm::quat(1, 0, 0, 0);
  }
}

// With blend 1, minimum 1, maximum 10 and distance 4, linear rolloff gives 1 - 3/9 = 0.67 and the
// other gives 1/4 = 0.25. Past the maximum, linear is silent while the other stays at 1/10.
float AudioMixer::SpatialGain(const AudioSource& s) const {
  float blend = std::isfinite(s.spatialBlend) ? std::clamp(s.spatialBlend, 0.0f, 1.0f) : 0.0f;
  if (blend <= 0.0f) return 1.0f;
  glm::vec3 lp;
  glm::quat lr;
  ListenerPlacement(lp, lr);
  float d = glm::length(s.transform().position() - lp);
  float minD = std::max(s.minDistance, 0.001f);
  float maxD = std::max(s.maxDistance, minD);
  float fade;
  if (s.rolloff == AudioRolloff::Linear) {
    fade = d <= minD ? 1.0f : d >= maxD ? 0.0f : 1.0f - (d - minD) / (maxD - minD);
  } else {
    fade = minD / std::clamp(d, minD, maxD);
  }
  return (1.0f - blend) + blend * fade;
}

// Unit direction in the listener's own space, where -Z is ahead. A partial blend pulls it towards
// ahead; at 0.5 a source directly behind cancels out to zero length, which falls back to ahead.
glm::vec3 AudioMixer::Direction(const AudioSource& s) const {
  const glm::vec3 ahead(0.0f, 0.0f, -1.0f);
  float blend = std::isfinite(s.spatialBlend) ? std::clamp(s.spatialBlend, 0.0f, 1.0f) : 0.0f;
  if (blend <= 0.0f) return ahead;
  glm::vec3 lp;
  glm::quat lr;
  ListenerPlacement(lp, lr);
  glm::vec3 v = glm::inverse(lr) * (s.transform().position() - lp);
  float len = glm::length(v);
  if (!(len > 1e-4f)) return ahead;
  glm::vec3 dir = (1.0f - blend) * ahead + blend * (v / len);
  float dl = glm::length(dir);
  return dl > 1e-3f ? dir / dl : ahead;
}

bool AudioMixer::WantDevice() const {
  // Read once per process; later changes to the environment variables have no effect.
  static const bool environment = EnvironmentAllowsDevice();
  return deviceAllowed && !deviceLost_ && environment;
}

void AudioMixer::CloseDevice() {
  // Voices outlive the device: with no slot they keep their clock, and Update() can start them on
  // a reopened device at their current position.
  for (auto& v : voices_) v.slot = -1;
  AudioDevice::Get().Close();
}

void AudioMixer::StopEverything() {
  for (std::size_t i = voices_.size(); i-- > 0;) Finish(i);
}

void AudioMixer::Update(float seconds) {
  if (!std::isfinite(seconds) || seconds < 0.0f) seconds = 0.0f;
  AudioDevice& dev = AudioDevice::Get();
  if (!voices_.empty() && !dev.isOpen() && WantDevice()) dev.Open();
  if (dev.isOpen()) {
    connectionCheck_ -= seconds;
    if (connectionCheck_ <= 0.0f) {
      connectionCheck_ = kConnectionCheckSeconds;
      if (!dev.Connected()) {
        Log::Warning("Audio: the sound output '" + dev.name() + "' went away; the game carries on silently");
        deviceLost_ = true;
        CloseDevice();
      }
    }
  }
  if (dev.isOpen()) dev.SetListenerGain(Audio::outputGain());

  for (std::size_t i = 0; i < voices_.size();) {
    Voice& v = voices_[i];
    if (!v.owner) {
      Finish(i);
      continue;
    }
    const AudioSource& s = *v.owner;
    // A new clip on the source ends the old one (Play starts the new one).
    if (!v.oneShot && !v.leaving && s.clip != v.clip) {
      Finish(i);
      continue;
    }
    const bool hold = v.held || (paused && !s.ignorePause);
    const bool loop = !v.oneShot && s.loop;
    const double frames = static_cast<double>(v.clip->frames());
    // Elapsed time is charged by whether the voice ran after the previous update, so time spent on
    // hold is never added when it resumes. At 48000 Hz and pitch 2, 0.5 seconds adds 48000 frames;
    // a looping clip of 40000 frames wraps to 8000.
    if (v.ran) {
      v.position += static_cast<double>(seconds) * v.clip->sampleRate() * EffectivePitch(s);
      if (v.position >= frames) {
        if (!loop) {
          Finish(i);
          continue;
        }
        v.position = std::fmod(v.position, frames);
      }
    }
    v.ran = !hold;
    // A hold freezes the fade as well as the position.
    if (!hold && v.fadeStep != 0.0f) {
      v.fade = std::clamp(v.fade + v.fadeStep * seconds, 0.0f, 1.0f);
      if (v.leaving && v.fade <= 0.0f) {
        Finish(i);
        continue;
      }
      if (v.fade >= 1.0f) v.fadeStep = 0.0f;
    }
    if (dev.isOpen()) {
      AudioDevice::Params p;
      p.gain = s.audibleVolume() * v.extraGain * v.heardShare();
      p.pitch = EffectivePitch(s);
      p.position = Direction(s);
      p.loop = loop;
      // A voice that got no slot tries again on each update and joins at its current position, not
      // at the clip's beginning.
      if (v.slot < 0) {
        v.slot = dev.Acquire();
        if (v.slot >= 0) {
          if (dev.Start(v.slot, *v.clip, v.position, p, hold)) {
            v.heldOnDevice = hold;
          } else {
            dev.Release(v.slot);
            v.slot = -1;
          }
        }
      } else {
        dev.Apply(v.slot, p);
        if (v.seek) dev.Seek(v.slot, v.position);
        if (hold != v.heldOnDevice) {
          dev.SetPaused(v.slot, hold);
          v.heldOnDevice = hold;
        }
      }
    }
    // Cleared even without a slot, because a later device start uses the position anyway.
    v.seek = false;
    ++i;
  }
}

// ---------------------------------------------------------------- facade

void Audio::SetMasterVolume(float volume) {
  AudioMixer::Get().master = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
}
float Audio::masterVolume() { return AudioMixer::Get().master; }
void Audio::SetSceneVolume(float volume) {
  AudioMixer::Get().scene = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
}
float Audio::sceneVolume() { return AudioMixer::Get().scene; }

namespace {
// Returns a reference so the setter can write through it. Every group other than Music shares the
// first entry.
float& GroupVolumeOf(AudioGroup group) {
  static float volumes[2] = {1.0f, 1.0f};
  return volumes[group == AudioGroup::Music ? 1 : 0];
}
}  // namespace

void Audio::SetGroupVolume(AudioGroup group, float volume) {
  GroupVolumeOf(group) = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
}
float Audio::groupVolume(AudioGroup group) { return GroupVolumeOf(group); }

void Audio::PauseAll() { AudioMixer::Get().paused = true; }
void Audio::ResumeAll() { AudioMixer::Get().paused = false; }
bool Audio::paused() { return AudioMixer::Get().paused; }

void Audio::SetFocused(bool focused) {
  AudioMixer::Get().focused = focused;
  // Takes effect at once: the window may not run another frame before it is hidden.
  AudioDevice::Get().SetListenerGain(outputGain());
}
bool Audio::focused() { return AudioMixer::Get().focused; }
// Master 0.5 and scene 0.5 give 0.25. Losing focus changes only this gain, so voices keep
// advancing.
float Audio::outputGain() {
  const AudioMixer& m = AudioMixer::Get();
  return m.focused ? m.master * m.scene : 0.0f;
}

void Audio::SetDeviceAllowed(bool allowed) {
  auto& m = AudioMixer::Get();
  m.deviceAllowed = allowed;
  // Allowing the device again opens nothing here; the next Update() with a voice in the list does.
  if (!allowed) m.CloseDevice();
}
bool Audio::deviceOpen() { return AudioDevice::Get().isOpen(); }
std::string Audio::deviceName() { return AudioDevice::Get().isOpen() ? AudioDevice::Get().name() : std::string(); }

int Audio::activeVoices() { return AudioMixer::Get().voices(); }
int Audio::voiceLimit() { return AudioDevice::kMaxSlots; }

void Audio::Update(float seconds) { AudioMixer::Get().Update(seconds); }
void Audio::StopAll() { AudioMixer::Get().StopEverything(); }

void Audio::Reset() {
  auto& m = AudioMixer::Get();
  // Runs before the device closes, so each voice gives its slot back while the device is still
  // open.
  m.StopEverything();
  m.CloseDevice();
  m.master = 1.0f;
  m.scene = 1.0f;
  SetGroupVolume(AudioGroup::Music, 1.0f);
  SetGroupVolume(AudioGroup::Effects, 1.0f);
  m.paused = false;
  m.focused = true;
  m.deviceAllowed = true;
  m.ForgetLostDevice();
}

}  // namespace lark
