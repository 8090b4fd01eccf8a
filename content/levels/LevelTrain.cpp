#include "levels/LevelTrain.h"

#include "cars/CarSets.h"
#include "consist/CarController.h"
#include "consist/CoupleController.h"
#include "core/Log.h"
#include "core/Runtime.h"
#include "foundation/SceneContract.h"
#include "people/Drivers.h"
#include "props/SceneKit.h"
#include "roster/DoubleEngines.h"
#include "roster/Roster.h"
#include "roster/RosterRecords.h"
#include "roster/Tenders.h"
#include "roster/WheelSparks.h"
#include "sounds/SoundLibrary.h"
#include "spline/SplineFollower.h"
#include "train/DoubleEngineController.h"
#include "train/SoundManager.h"
#include "train/SteamController.h"
#include "train/TenderController.h"
#include "train/TrainInfo.h"

namespace larkspur::content {

namespace {

lark::SplineFollower& LevelFollower(lark::GameObject& obj, lark::TrackSpline& spline, float position, float speed) {
  auto& f = obj.AddComponent<lark::SplineFollower>();
  f.SetSpline(&spline);
  f.PositionMode = lark::SplinePositionUnit::WorldUnits;
  f.SetAbsolutePosition(position);
  f.SetSpeed(speed);
  f.Direction = lark::SplineDirection::Forward;
  return f;
}

}  // namespace

TrainController& BuildLevelTrain(lark::GameObject& parent, const LevelTrainOptions& o) {
  const bool player = !o.opposite;
  auto& train = Make(o.name, &parent);
  if (player) train.tag = tags::Player;
  auto& follower = LevelFollower(train, *o.spline, o.position, o.speed);
  auto& controller = train.AddComponent<TrainController>();
  // The car controller stands still beside the track: its sets spawn under it and run on
  // their own followers.
  auto& cars = Make(o.name + " Cars", &parent).AddComponent<CarController>();
  cars.Cars = CarSetTemplates();
  auto& info = train.AddComponent<TrainInfo>();
  if (player) train.AddComponent<CoupleController>();
  controller.SplineWalkerNew = &follower;
  controller.IsOppositeTrain = o.opposite;
  controller.Engines = RosterTemplates();
  controller.SelectedEngine = o.engine;
  controller.MyCarController = &cars;
  controller.TrainInformation = &info;
  // The rolling noise of wheels on rail joints; the engine's sound manager sets its volume.
  auto& trundle = train.AddComponent<lark::AudioSource>();
  trundle.clip = sounds::Get("Trundle");
  trundle.loop = true;
  trundle.spatialBlend = 1.0f;
  trundle.minDistance = 12.0f;
  trundle.maxDistance = 300.0f;
  controller.TrainTrundleSound = &trundle;
  if (player) {
    // The panel keeps the roster's achievement flags.
    info.Engine = &controller;
    info.EngineNames = RosterEngineNames();
    info.EngineAchievementInformation = RosterAchievementKinds();
  }
  if (o.effects) {
    if (player) {
      // The doors chime on the player's train.
      auto& doors = train.AddComponent<lark::AudioSource>();
      doors.spatialBlend = 0.0f;
      controller.DoorOpenCloseSource = &doors;
      controller.DoorOpenCloseClip = sounds::Get("DoorChime");
    }
    train.AddComponent<SteamController>();                  // a steam engine's smoke follows the speed
    if (player) AddWheelSparks(train);                      // sparks at the wheels while the player brakes at speed
    if (player) people::AddCabDrivers(parent, controller);  // the chosen driver in the cab
  }
  // The tender runs on a follower of its own, kept behind the engine by the car spacer.
  auto& tenderObj = Make(o.name + " Tender", &parent);
  controller.TenderController = &LevelFollower(tenderObj, *o.spline, o.position - o.tenderGap, o.speed);
  auto& tenders = train.AddComponent<larkspur::TenderController>();
  tenders.Tenders = TenderTemplates();
  tenders.Parent = tenderObj;
  controller.MyTenderController = &tenders;
  // The second engine; the player's is the level's one tagged "DoubleEngine".
  auto& secondObj = Make(o.name + " Double Engine", &parent);
  if (player) secondObj.tag = tags::DoubleEngine;
  auto& second = secondObj.AddComponent<DoubleEngineController>();
  second.trainController = &controller;
  second.DoubleEngines = DoubleEngineTemplates();
  controller.MyDoubleEngineController = &second;
  cars.MyTrainController = &controller;
  // The level starts with its engine standing on the track: a level start without a stored
  // choice keeps the engine it finds.
  if (lark::TemplateRef engine = EngineTemplate(o.engine)) {
    lark::GameObject& e = lark::Runtime::Get().CreateFromTemplate(*engine, &train);
    controller.currentEngine = e;
    controller.CurrentTrainSoundManager = e.FindComponent<SoundManager>();
    info.CurrentTrainInformation = e.FindComponent<EngineInfo>();
  } else {
    lark::Log::Error(o.level + ": the roster has no model for engine " + std::to_string(o.engine));
  }
  return controller;
}

}  // namespace larkspur::content
