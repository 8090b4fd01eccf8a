#pragma once
// Derailment and crashes of the player's train, on the engine's object (tag "Player"). Every
// frame it compares the engine's speed with the engine's curve speed limit and the angle
// between the engine and the vehicle behind it (Car0) with the level's limit. When both are
// exceeded, or when a buffer stop is hit, the engine and, if they are coupled, its cars leave
// their followers and tumble as rigid bodies; the crash message shows, the counters and
// achievements advance, and five seconds later everything is put back on the track and the
// train rolls on at speed 1.
#include <string>
#include <vector>

#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "consist/CoupleController.h"
#include "core/Attributes.h"
#include "core/Routine.h"
#include "spline/SplineFollower.h"
#include "ui/Text.h"

namespace larkspur {

class TrainController;
class TrainInfo;

class CrashHandler : public lark::Component {
  LARK_CLASS(CrashHandler)
  lark::Ref<lark::SplineFollower> EngineFollower;       // the engine's follower
  std::vector<lark::Ref<lark::GameObject>> CarsWalker;  // the vehicles taken along in a crash
  lark::Ref<lark::GameObject> Car0;  // the vehicle behind the engine; the current set's first car when empty
  std::vector<lark::Ref<lark::GameObject>> ShuntingCars;  // the free shunting cars
  lark::AudioClipRef AudioCrash, AudioCrash2;
  lark::Ref<TrainInfo> TrainInformation;         // whose current engine record is read
  lark::Ref<TrainController> Engine;             // the player's train
  lark::Ref<CoupleController> coupleController;  // the player's coupler
  bool Crashed = false;                          // a crash is being played out
  bool DelayStarted = false;                     // the recovery routine is running
  bool CrashesEnabled = true;                    // the derailment test runs
  lark::Ref<lark::AudioSource> CrashSoundSource;
  bool GoBackAfterCrash = false;                                 // move the engine back along the track on recovery
  bool TrackEndCrash = false;                                    // the crash was caused by a buffer stop
  std::vector<lark::Ref<lark::GameObject>> CrashedShuntingCars;  // free shunting cars moving at the crash
  lark::Ref<lark::GameObject> CrashMessage;                      // the crash message panel
  lark::Ref<lark::ui::Text> CrashedMessageText;                  // its text

  // The angle a level allows between the engine and the car behind it before a fast engine
  // derails, degrees; negative: the level never derails.
  static float AngleLimit(const std::string& level);
  // Whether an engine at speed v derails on a curve with top speed limit t.
  static bool TooFast(std::int32_t engine, float v, float t);
  // The angle of the smallest rotation between the engine and Car0, degrees (0 to 180); 0
  // without either.
  float EngineCarAngle();

  void CheckCrash();
  void DoCrash(bool forwardCrash);
  lark::Routine AfterCrash();
  void CloseCrashMessage();
  // The free shunting cars: when it starts and when the yard's arrangement changes.
  void GatherShuntingCars();
  // A buffer stop at a track end: the train is pushed back and moved back on recovery.
  void TrackEnd();

  void Start() override;
  void Update() override;

 private:
  void GatherCarsWalker();
  bool TrainCoupled() const;
  void CrashShuntingConnectedCars();
  void MoveBackShuntingConnectedCars(bool trackEnd);
  void PlayCrashSound(const lark::AudioClipRef& clip);
  lark::GameObject* ReferenceCar() const;
  std::string level_;
};

}  // namespace larkspur
