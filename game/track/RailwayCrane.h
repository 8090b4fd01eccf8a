#pragma once
// The freight crane of the crane set: each press of the crane button swings the arm out to
// the side or back over the train. Loading, each swing out picks up a crate (a new one while
// fewer than CrateCountMax exist, else the nearest free one) and each swing back sets it down
// on the train; with CrateCountMax crates aboard it turns to unloading, where each swing back
// picks a crate off the train and each swing out drops it beside the track. Every crate moved
// is a point of score. Angles are degrees; -20 is the rest over the train.
#include <string>

#include "core/Attributes.h"
#include "core/Template.h"
#include "train/TrainController.h"

namespace larkspur {

class RailwayCrane : public lark::Component {
  LARK_CLASS(RailwayCrane)
  bool craneRotateOut = false;
  bool craneAction = false;
  float rot = -20.0f;
  float rotMaxCrane = 70.0f;          // degrees
  float rotSpeedCrane = 40.0f;        // degrees per second
  lark::Ref<lark::GameObject> crane;  // the slewing part; it turns about its own up axis
  lark::Ref<lark::GameObject> cargo;  // the crate on the hook
  lark::Ref<lark::GameObject> craneHook;
  lark::Ref<lark::GameObject> craneContainer;  // where loaded crates ride; the crane's car when empty
  lark::TemplateRef CrateTemplate;
  std::int32_t CrateCount = 0;
  std::int32_t CrateCountMax = 3;
  bool Load = true;
  bool Pause = false;
  lark::Ref<TrainController> Engine;
  lark::Ref<lark::GameObject> ToggleTrackButton, ToggleTrackButtonBack;
  lark::Ref<lark::GameObject> CraneButton;
  bool ControllerWaiting = false;

  void RotateCrane();
  void CaptureController();
  void CleanupCargoCrates();
  lark::GameObject* GetClosestCargo(const std::vector<lark::GameObject*>& crates);
  // Where the loaded crates ride on the container (its own units): the first crate's lifting
  // eye, and the step to the next.
  glm::vec3 ContainerSlot{0.0f, 4.0f, 3.2f};
  glm::vec3 ContainerSlotStep{0.0f, 0.0f, 1.8f};

  void Start() override;
  void Update() override;
  void OnInterface() override;
  void OnDisable() override;

 private:
  lark::Routine SlowCaptureController();
  lark::Routine BindCrate();
  void PickUp();
  void Release();
  lark::GameObject* Container() const;
};

}  // namespace larkspur
