#pragma once
// Switches the view of the player's train through the fixed cycle of camera modes: the
// engine's cab, the coach view of the car set, rear, ground, front, top, the level's station
// cameras one by one, and the outside view. One camera is active at a time: every change
// hides the others, gives the new one the draw distance, writes the interface's camera
// caption and tells listeners which camera came on. One per level.
//
// The level's AudioListener, when it sits on this object, is kept at the camera that draws
// the world, so the player hears the level from where they look.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Attributes.h"
#include "core/Notification.h"
#include "core/Routine.h"
#include "render/Camera.h"

namespace larkspur {

class TrainController;
class GUIController;

// Values of TrainCameraIndex.
enum CameraMode : std::int32_t {
  kCabView = 0,
  kCoachView = 1,
  kRearView = 2,
  kGroundView = 3,
  kFrontView = 4,
  kTopView = 5,
  kStationView = 6,
  kOutsideView = 7,
};

// The caption key of a mode ("MobileGUI.Inside" ...), empty for an index outside the cycle.
const char* CameraCaptionKey(std::int32_t mode);

class CameraController : public lark::Component {
  LARK_CLASS(CameraController)
 public:
  // --- Scene references and state, in declaration order.
  std::vector<lark::Ref<lark::Camera>> CabCameras;      // by engine index; an entry may be empty
  std::vector<lark::Ref<lark::Camera>> StationCameras;  // shown one after the other; may be empty
  lark::Ref<TrainController> MyTrainController;
  lark::Ref<GUIController> MyGUIController;  // its CameraText shows the mode
  std::vector<lark::Ref<lark::GameObject>> CameraRainObjects, CameraSnowObjects;
  std::int32_t TrainCameraIndex = 0;    // the mode the next change shows
  std::int32_t StationCameraIndex = 0;  // the next station camera to show
  lark::Ref<lark::Camera> CameraMain;   // the outside camera
  lark::Ref<lark::Camera> CameraRear;
  lark::Ref<lark::GameObject> GroundCameraContainer;
  lark::Ref<lark::Camera> GroundCamera;
  lark::Ref<lark::Camera> FrontCamera, TopCamera;
  lark::Ref<lark::Camera> CameraSpriteInteriors;  // draws the coach views' cab pictures
  lark::Notification<lark::Camera&> OnChangedCamera;
  std::function<std::string(const std::string&)> thisLanguageManager;  // taken when the level starts

  void ChangeCamera();
  void ResetCamera();
  void TurnOnCamera(lark::Ref<lark::Camera> camera);
  void HideCabs();
  void TurnOnCameraRainObjects();
  void TurnOffCameraRainObjects();
  void TurnOnCameraSnowObjects();
  void TurnOffCameraSnowObjects();
  void TurnOnMainCamera();
  void TurnOnRearCamera();
  void TurnOnFrontCamera();
  void TurnOnTopCamera();
  void TurnOnCameraSpriteInteriors();
  void TurnOffMainCamera();
  void TurnOffRearCamera();
  void TurnOffGroundCamera();
  void TurnOffFrontCamera();
  void TurnOffTopCamera();
  void TurnOffCameraSpriteInteriors();

  void Start() override;

 private:
  lark::Routine FollowEveryFrame();
  void ToggleInsiteCabView();
  void ShowCoachView();
  void ShowStationCamera();
  void ShowOutsideView();
  void SetCaption(const char* key);
  void FollowWithListener();
};

}  // namespace larkspur
