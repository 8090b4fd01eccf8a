#include "audio/AudioSource.h"

#include "audio/Audio.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioMixer.h"
#include "core/GameObject.h"
#include "core/Log.h"

namespace lark {

void AudioSource::Describe(ClassBuilder<AudioSource>& c) {
  c.Field("clip", &AudioSource::clip);
  c.Field("volume", &AudioSource::volume);
  c.Field("pitch", &AudioSource::pitch);
  c.Field("loop", &AudioSource::loop);
  c.Field("playOnAwake", &AudioSource::playOnAwake);
  c.Field("mute", &AudioSource::mute);
  c.Field("ignorePause", &AudioSource::ignorePause);
  c.Field("spatialBlend", &AudioSource::spatialBlend);
  c.Field("minDistance", &AudioSource::minDistance);
  c.Field("maxDistance", &AudioSource::maxDistance);
  c.Field("rolloff", &AudioSource::rolloff);
  c.Field("crossfade", &AudioSource::crossfade);
  c.Op("Play", &AudioSource::Play);
  c.Op("Stop", &AudioSource::Stop);
  c.Op("Pause", &AudioSource::Pause);
  c.Op("Resume", &AudioSource::Resume);
  c.Op("PlayOnTop", &AudioSource::PlayOnTop);
}

AudioSource::~AudioSource() { AudioMixer::Get().Forget(*this); }

void AudioSource::Play() {
  auto& m = AudioMixer::Get();
  const bool cross =
      crossfade > 0.0f && std::isfinite(crossfade) && m.Main(*this) && IsInEffect() && clip && !clip->empty();
  if (cross)
    m.FadeOutMain(*this, crossfade);
  else
    m.StopMain(*this);
  if (!IsInEffect() || !clip || clip->empty()) return;
  m.Start(*this, clip, 1.0f, false);
}

void AudioSource::Stop() { AudioMixer::Get().StopAll(*this); }

void AudioSource::Pause() { AudioMixer::Get().SetHeld(*this, true); }

void AudioSource::Resume() { AudioMixer::Get().SetHeld(*this, false); }

void AudioSource::PlayOnTop(AudioClipRef oneShot, float gain) {
  if (!IsInEffect() || !oneShot || oneShot->empty()) return;
  AudioMixer::Get().Start(*this, std::move(oneShot), gain, true);
}

bool AudioSource::isPlaying() const { return AudioMixer::Get().Any(*this); }

float AudioSource::time() const {
  const auto* v = AudioMixer::Get().Main(*this);
  return v ? static_cast<float>(v->position / v->clip->sampleRate()) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
  auto* v = AudioMixer::Get().Main(*this);
  if (!v || !std::isfinite(seconds)) return;
  double frames = static_cast<double>(v->clip->frames());
  v->position = std::clamp(static_cast<double>(seconds) * v->clip->sampleRate(), 0.0, std::max(frames - 1.0, 0.0));
  v->seek = true;
}

float AudioSource::audibleVolume() const {
  if (mute || !std::isfinite(volume)) return 0.0f;
  return std::clamp(volume, 0.0f, 1.0f) * Audio::groupVolume(group) * AudioMixer::Get().SpatialGain(*this);
}

void AudioSource::OnEnable() {
  AudioMixer::Get().EnsureHooked();
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace lark
