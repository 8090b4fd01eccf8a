#include "world/MusicController.h"

#include "core/Log.h"
#include "core/Runtime.h"
#include "foundation/SceneCatalogue.h"

namespace larkspur {

lark::Ref<MusicController>& MusicController::Current() {
  static lark::Ref<MusicController> current;
  return current;
}

MusicController* MusicController::Instance() { return Current().Get(); }

void MusicController::Awake() {
  if (Current() && Current().Get() != this) {
    // A copy from a later scene: it goes at the end of this frame and does nothing meanwhile.
    lark::Runtime::Get().Destroy(gameObject());
    return;
  }
  Current() = this;
  lark::Runtime::Get().KeepAcrossScenes(gameObject());
  MusicSource = gameObject().FindComponent<lark::AudioSource>();
  if (MusicSource) MusicSource->group = lark::AudioGroup::Music;  // follows the music volume
  if (MusicSource && Whistle) MusicSource->PlayOnTop(Whistle, 0.8f);
}

void MusicController::OnDestroy() {
  if (Current().Get() == this) Current().Reset();
}

void MusicController::SetStopMusic() { StopMusic = true; }

void MusicController::Update() {
  if (Current().Get() != this) return;
  lark::Scene& scene = lark::Runtime::Get().activeScene();
  const std::string& name = scene.name();
  const bool musicScene = name == scenes::LevelOptions || name == scenes::Missions;
  if (name == scenes::Menu3d || musicScene) StopMusic = false;
  if (!MusicSource) return;
  const bool on = !StopMusic && (scene.buildIndex() <= 8 || musicScene);
  if (on && !MusicSource->isPlaying()) {
    MusicSource->loop = true;
    MusicSource->Play();
  } else if (!on && MusicSource->isPlaying()) {
    MusicSource->Stop();
  }
}

void MusicController::Describe(lark::ClassBuilder<MusicController>& c) {
  c.Field("MusicSource", &MusicController::MusicSource);
  c.Field("Whistle", &MusicController::Whistle);
  c.Field("StopMusic", &MusicController::StopMusic);
  c.Op("SetStopMusic", &MusicController::SetStopMusic);
}

}  // namespace larkspur
