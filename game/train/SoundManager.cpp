#include "train/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "audio/Audio.h"
#include "consist/CoupleController.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Runtime.h"
#include "foundation/RosterRecord.h"
#include "foundation/SceneCatalogue.h"
#include "foundation/SceneContract.h"
#include "train/TrainController.h"
#include "world/SceneLoader.h"

namespace larkspur {

namespace {

constexpr float kTrundleCab = 0.1f;     // the trundle heard from the cab or a coach
constexpr float kTrundleMost = 0.7f;    // the trundle at speed 7 and above
constexpr float kMuffledShare = 0.6f;   // master volume in the cab of a diesel or electric
constexpr float kBandCrossfade = 0.5f;  // seconds: a speed band's loop fades into the next one

// Plays `clip` on `source` unless it already does.
void KeepPlaying(lark::AudioSource& source, const lark::AudioClipRef& clip) {
  if (source.clip == clip && source.isPlaying()) return;
  source.clip = clip;
  if (clip) source.Play();
}

// The camera's view index of the train (1 the cab, 2 a coach), 0 when no camera controller
// tells.
int CameraIndexOf(const TrainController& train) {
  if (!train.MyCameraController) return 0;
  try {
    const lark::Value v = lark::ReadField(*train.MyCameraController, "TrainCameraIndex");
    return v.is_number() ? v.get<int>() : 0;
  } catch (const std::runtime_error&) {
    return 0;  // a camera controller without that field tells nothing
  }
}

}  // namespace

lark::AudioSource* SoundManager::EngineSource() const { return gameObject().FindComponent<lark::AudioSource>(); }

bool SoundManager::Loading() const { return AdController && AdController->isLoading(); }

void SoundManager::StopAll() {
  if (auto* s = EngineSource()) s->Stop();
  if (TrainTrundleSound) TrainTrundleSound->Stop();
}

const lark::AudioClipRef& SoundManager::BandClip(float speed, float topSpeed) const {
  const float s = std::abs(speed);
  if (s == 0.0f) return IdleSound;
  if (s < 0.21f * topSpeed) return SlowSound;
  if (s < 0.42f * topSpeed) return MediumSound;
  if (s < 0.63f * topSpeed) return FastSound;
  if (s < 0.84f * topSpeed) return VeryFastSound;
  return SuperFastSound;
}

void SoundManager::PlayEngineSound(float speed, float topSpeed) {
  if (PitchSpeed) return;
  lark::AudioSource* engine = EngineSource();
  if (Loading()) {
    StopAll();
    return;
  }
  if (!engine) return;
  if (!TrainController::Crashed) {
    engine->volume = 1.0f;
    if (TrainTrundleSound && !TrainTrundleSound->isPlaying()) TrainTrundleSound->Play();
  }
  if (speed != 0.0f) {
    if (TrainTrundleSound && !TrainTrundleSound->isPlaying()) TrainTrundleSound->Play();
  } else if (TrainTrundleSound) {
    TrainTrundleSound->Stop();
  }
  const lark::AudioClipRef& clip = BandClip(speed, topSpeed);
  if (engine->clip == clip) return;
  engine->clip = clip;
  if (clip) engine->Play();
}

void SoundManager::PlayHorn() {
  if (!HornSoundSource || HornSoundSource->isPlaying()) return;
  lark::AudioClipRef clip = HornSound;
  if (HornSound2) {
    clip = secondHornPlayed ? HornSound : HornSound2;
    secondHornPlayed = !secondHornPlayed;
  }
  HornSoundSource->volume = 1.0f;
  if (clip) HornSoundSource->PlayOnTop(clip);
}

void SoundManager::PlayBell() {
  if (!HornSoundSource || HornSoundSource->isPlaying() || !BellSound) return;
  HornSoundSource->PlayOnTop(BellSound);
}

void SoundManager::PlayBreaks() {
  if (!HornSoundSource || !BreaksSound) return;
  HornSoundSource->PlayOnTop(BreaksSound);
}

void SoundManager::Start() {
  secondHornPlayed = false;
  if (!EngineController) EngineController = gameObject().FindInAncestors<TrainController>();
  if (!HornSoundSource) {
    if (lark::GameObject* g = lark::FindTagged(tags::HornSound))
      HornSoundSource = g->FindComponent<lark::AudioSource>();
  }
  if (EngineController && EngineController->TrainTrundleSound) TrainTrundleSound = EngineController->TrainTrundleSound;
  if (!HornSoundSource) HornSoundSource = TrainTrundleSound;
  if (!MyCoupleController) MyCoupleController = gameObject().FindInAncestors<CoupleController>();
  // The running sound never falls silent at a band change: the old band fades under the new.
  if (auto* engine = EngineSource(); engine && engine->crossfade <= 0.0f) engine->crossfade = kBandCrossfade;
  if (EngineController && EngineController->SplineWalkerNew) {
    const EngineInfo* info = EngineController->CurrentEngineInfo();
    PlayEngineSound(EngineController->CurrentSpeed, info ? info->SplineTopSpeed : 40.0f);
  }
  if (PitchSpeed) {
    if (auto* engine = EngineSource()) {
      engine->clip = PitchSound;
      if (PitchSound) engine->Play();
    }
  }
  lark::Guarded("", [&] {
    // The loader kept across scenes; a level's own copy goes at the end of its first frame.
    if (SceneLoader* kept = SceneLoader::Instance()) {
      AdController = kept;
      return;
    }
    lark::GameObject* g = lark::FindTagged(tags::SceneLoader);
    if (!g) throw lark::MissingReferenceError("no object is tagged SceneLoader");
    AdController = g->FindComponent<SceneLoader>();
  });
}

void SoundManager::Update() {
  if (Loading()) {
    StopAll();
    return;
  }
  if (!EngineController) return;
  TrainController& train = *EngineController;
  lark::AudioSource* engine = EngineSource();
  // The trundle follows the speed; from the cab or a coach it is a murmur; a car set that is
  // coupled neither way is not this engine's to roll.
  if (TrainTrundleSound) {
    const float rolling = std::min(std::abs(static_cast<float>(train.GetSpeed())) / 10.0f, kTrundleMost);
    float v = rolling;
    if (!train.IsOppositeTrain) {
      const int view = CameraIndexOf(train);
      if (view == 1 || view == 2) v = kTrundleCab;
      if (MyCoupleController && !MyCoupleController->IsFrontCoupled && !MyCoupleController->IsBackCoupled) v = 0.0f;
    }
    TrainTrundleSound->volume = v;
  }
  const EngineInfo* info = train.CurrentEngineInfo();
  if (TrainController::Crashed) {
    if (train.IsOppositeTrain) return;
    if (engine) engine->volume = 0.1f;
    if (TrainTrundleSound) TrainTrundleSound->Stop();
    return;
  }
  if (PitchSpeed && engine) {
    if (train.CurrentSpeed == 0.0f) {
      if (TrainTrundleSound) TrainTrundleSound->Stop();
      if (InitialPitchSpeed && !train.IsOppositeTrain && InitialPitchSoundSource) {
        InitialPitchSoundSource->clip = IdleSound;
        InitialPitchSoundSource->Stop();
      }
      if (!roster::Record(train.SelectedEngine).hasMotor) return;
      if (!(engine->clip == IdleSound && engine->isPlaying())) {
        engine->volume = 0.5f;
        engine->pitch = 1.0f;
        engine->clip = IdleSound;
        if (IdleSound) engine->Play();
      }
      return;
    }
    if (TrainTrundleSound && !TrainTrundleSound->isPlaying()) TrainTrundleSound->Play();
    const float top = info && info->SplineTopSpeed > 0.0f ? info->SplineTopSpeed : 40.0f;
    const float r = std::abs(train.CurrentSpeed) / top;
    const float p = std::clamp((PitchRatio - 0.8f) * r, 0.0f, 1.0f) + 0.8f;
    engine->pitch = p;
    if (InitialPitchSpeed && InitialPitchSoundSource) InitialPitchSoundSource->pitch = p;
    engine->volume = Volume;
    if (!train.IsOppositeTrain && InitialPitchSpeed && InitialPitchSoundSource)
      KeepPlaying(*InitialPitchSoundSource, InitialPitchSound);
    if (r < 0.31f && InitialPitchSpeed)
      engine->Stop();
    else
      KeepPlaying(*engine, PitchSound);
  }
  const bool steam = info && info->Steam;
  lark::Audio::SetSceneVolume(Muffled && !steam ? Volume * kMuffledShare : Volume);
}

void SoundManager::OnDestroy() { lark::Audio::SetSceneVolume(1.0f); }

void SoundManager::Describe(lark::ClassBuilder<SoundManager>& c) {
  c.Field("HornSound", &SoundManager::HornSound);
  c.Field("HornSound2", &SoundManager::HornSound2);
  c.Field("TrainTrundleSound", &SoundManager::TrainTrundleSound);
  c.Field("HornSoundSource", &SoundManager::HornSoundSource);
  c.Field("InitialPitchSoundSource", &SoundManager::InitialPitchSoundSource);
  c.Field("IdleSound", &SoundManager::IdleSound);
  c.Field("SlowSound", &SoundManager::SlowSound);
  c.Field("MediumSound", &SoundManager::MediumSound);
  c.Field("FastSound", &SoundManager::FastSound);
  c.Field("VeryFastSound", &SoundManager::VeryFastSound);
  c.Field("SuperFastSound", &SoundManager::SuperFastSound);
  c.Field("BellSound", &SoundManager::BellSound);
  c.Field("BreaksSound", &SoundManager::BreaksSound);
  c.Field("PitchSound", &SoundManager::PitchSound);
  c.Field("InitialPitchSound", &SoundManager::InitialPitchSound);
  c.Field("EngineController", &SoundManager::EngineController);
  c.Field("MyCoupleController", &SoundManager::MyCoupleController);
  c.Field("Muffled", &SoundManager::Muffled);
  c.Field("PitchSpeed", &SoundManager::PitchSpeed);
  c.Field("InitialPitchSpeed", &SoundManager::InitialPitchSpeed);
  c.Field("PitchRatio", &SoundManager::PitchRatio);
  c.Field("Volume", &SoundManager::Volume);
  c.Field("secondHornPlayed", &SoundManager::secondHornPlayed);
  c.Field("AdController", &SoundManager::AdController);
  c.Op("PlayEngineSound", &SoundManager::PlayEngineSound);
  c.Op("PlayHorn", &SoundManager::PlayHorn);
  c.Op("PlayBell", &SoundManager::PlayBell);
  c.Op("PlayBreaks", &SoundManager::PlayBreaks);
}

}  // namespace larkspur
