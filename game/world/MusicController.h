#pragma once
// The persistent menu music: plays in the menu scenes, stops when a level is requested.
// Only the first music controller of a run survives.
#include "audio/AudioSource.h"
#include "core/Attributes.h"

namespace larkspur {

class MusicController : public lark::Component {
  LARK_CLASS(MusicController)
  lark::Ref<lark::AudioSource> MusicSource;
  lark::AudioClipRef Whistle;  // played once when the controller comes into being
  bool StopMusic = false;      // stopped for a level; cleared in the main menu, level options, missions

  static MusicController* Instance();
  void SetStopMusic();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static lark::Ref<MusicController>& Current();
};

}  // namespace larkspur
