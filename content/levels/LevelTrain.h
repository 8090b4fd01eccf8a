#pragma once
// A level's train as every level builds it: the engine's follower and controller, its car
// controller beside the track, the information panel's record, the trundle, the tender on a
// follower of its own, the second engine and the starting engine standing on the track.
//
//   TrainController& player = BuildLevelTrain(trains, {.name = "Train", .spline = &mainLine,
//                                                      .position = 120.0f, .engine = 9, .level = "FarmLand"});
#include <string>

#include "core/GameObject.h"
#include "spline/TrackSpline.h"
#include "train/TrainController.h"

namespace larkspur::content {

struct LevelTrainOptions {
  std::string name = "Train";
  lark::TrackSpline* spline = nullptr;
  float position = 0.0f;   // along the spline, world units
  float speed = 0.0f;      // the followers' first speed
  bool opposite = false;   // the oncoming train: no "Player" tag, coupler, panel record or door sound
  int engine = 9;          // the engine standing on the track when the level starts
  float tenderGap = 0.0f;  // how far behind the engine the tender's follower starts
  bool effects = true;     // steam, brake sparks, the driver in the cab and the door chime
  std::string level;       // names the level in the error line of a missing engine model
};

TrainController& BuildLevelTrain(lark::GameObject& parent, const LevelTrainOptions& o);

}  // namespace larkspur::content
