#include "camera/CameraController.h"

#include <stdexcept>

#include "audio/AudioListener.h"
#include "core/Log.h"
#include "core/Runtime.h"
#include "foundation/SceneCatalogue.h"
#include "interface/GUIController.h"
#include "progress/AchievementStatus.h"
#include "text/Localization.h"
#include "train/TrainController.h"
#include "world/PerformanceManager.h"

namespace larkspur {

namespace {

// Cab views counted before "Driver Mode" is earned.
constexpr std::int32_t kDriverModeVisits = 20;

void Deactivate(const lark::Ref<lark::Camera>& camera) {
  if (camera) camera->gameObject().SetActiveFlag(false);
}

void SetActive(const std::vector<lark::Ref<lark::GameObject>>& objects, bool on) {
  for (const auto& g : objects) {
    if (g) g->SetActiveFlag(on);
  }
}

}  // namespace

const char* CameraCaptionKey(std::int32_t mode) {
  switch (mode) {
    case kCabView: return "MobileGUI.Inside";
    case kCoachView: return "MobileGUI.CoachView";
    case kRearView: return "MobileGUI.Rear";
    case kGroundView: return "MobileGUI.Ground";
    case kFrontView: return "MobileGUI.FrontCamera";
    case kTopView: return "MobileGUI.TopCamera";
    case kStationView: return "MobileGUI.StationCamera";
    case kOutsideView: return "MobileGUI.Outside";
    default: return "";
  }
}

void CameraController::Start() {
  thisLanguageManager = [](const std::string& key) { return lark::Localize(key); };
  StartRoutine(FollowEveryFrame());
}

// Routines resume after every frame step: the cameras have moved by then.
lark::Routine CameraController::FollowEveryFrame() {
  for (;;) {
    FollowWithListener();
    co_await lark::NextFrame();
  }
}

void CameraController::FollowWithListener() {
  auto* listener = gameObject().FindComponent<lark::AudioListener>();
  lark::Camera* shown = lark::Camera::current();
  if (!listener || !shown) return;
  listener->transform().SetPosition(shown->transform().position());
  listener->transform().SetRotation(shown->transform().rotation());
}

void CameraController::SetCaption(const char* key) {
  if (MyGUIController && MyGUIController->CameraText && thisLanguageManager)
    MyGUIController->CameraText->SetText(thisLanguageManager(key));
}

void CameraController::TurnOnCamera(lark::Ref<lark::Camera> camera) {
  if (!camera) return;
  camera->gameObject().SetActiveFlag(true);
  if (PerformanceManager::CameraDrawDistance > 0.0f) camera->farDistance = PerformanceManager::CameraDrawDistance;
  if (OnChangedCamera.size() > 0) OnChangedCamera.Raise(*camera);
  FollowWithListener();
}

void CameraController::HideCabs() {
  lark::Guarded("Exception found in TrainController HideCabs ", [&] {
    TrainController& train = *MyTrainController;
    if (train.CurrentEngineInteriorController)
      lark::CallOperation(*train.CurrentEngineInteriorController, "SwitchToExterior");
    if (train.MyCarController) train.MyCarController->TurnOffWagonCamera();
    Deactivate(CameraMain);
    Deactivate(CameraRear);
    if (GroundCameraContainer) GroundCameraContainer->SetActiveFlag(false);
    Deactivate(FrontCamera);
    Deactivate(TopCamera);
    Deactivate(CameraSpriteInteriors);
    for (const auto& c : StationCameras) Deactivate(c);
    for (const auto& c : CabCameras) Deactivate(c);
    if (train.MyCarController) train.MyCarController->HideSpriteCabs();
    if (train.CurrentTrainSoundManager) train.CurrentTrainSoundManager->Muffled = false;
  });
}

void CameraController::ChangeCamera() {
  lark::Guarded("Exception found in CameraController ChangeCamera ", [&] {
    if (StationCameras.empty() && TrainCameraIndex == kStationView) TrainCameraIndex = kOutsideView;
    const std::string level = lark::Runtime::Get().activeScene().name();
    // Underground only the cab, coach, front and station views are used.
    if (level == scenes::Subway || (MyTrainController && (MyTrainController->Subway || MyTrainController->InTunnel))) {
      if (TrainCameraIndex == kRearView || TrainCameraIndex == kGroundView) TrainCameraIndex = kFrontView;
      if (TrainCameraIndex == kTopView) TrainCameraIndex = kStationView;
      if (TrainCameraIndex == kOutsideView) TrainCameraIndex = kCabView;
    }
    lark::Guarded("Exception found in CameraController ChangeCamera Setup", [&] {
      if (level != scenes::KidsScene) return;
      if (TrainCameraIndex == kCabView) TrainCameraIndex = kCoachView;
      if (TrainCameraIndex == kRearView) TrainCameraIndex = kGroundView;
      if (TrainCameraIndex == kTopView || TrainCameraIndex == kStationView) TrainCameraIndex = kOutsideView;
      lark::Log::Info("Kids Scene Camera Index " + std::to_string(TrainCameraIndex));
    });

    bool advance = false;
    switch (TrainCameraIndex) {
      case kCabView:
        advance = lark::Guarded("Exception found in CameraController ChangeCamera Inside View ", [&] {
          SetCaption(CameraCaptionKey(kCabView));
          ToggleInsiteCabView();
        });
        break;
      case kCoachView:
        lark::Guarded("Exception found in CameraController ChangeCamera Coach View ", [&] {
          HideCabs();
          auto& cars = *MyTrainController->MyCarController;
          if (!cars.MyCarInfo || !cars.MyCarInfo->HasCoachView) {
            // This set has no coach view: the next mode is shown in the same press.
            ++TrainCameraIndex;
            ChangeCamera();
            return;
          }
          ShowCoachView();
        });
        advance = false;
        break;
      case kRearView:
        advance = lark::Guarded("Exception found in CameraController ToggleRearView ", [&] {
          SetCaption(CameraCaptionKey(kRearView));
          HideCabs();
          TurnOnCamera(CameraRear);
        });
        break;
      case kGroundView:
        advance = lark::Guarded("Exception found in CameraController ToggleGroundView ", [&] {
          SetCaption(CameraCaptionKey(kGroundView));
          HideCabs();
          if (GroundCameraContainer) GroundCameraContainer->SetActiveFlag(true);
          TurnOnCamera(GroundCamera);
          MyTrainController->InsideCab = false;
        });
        break;
      case kFrontView:
        advance = lark::Guarded("Exception found in CameraController FrontCameraView ", [&] {
          SetCaption(CameraCaptionKey(kFrontView));
          HideCabs();
          TurnOnCamera(FrontCamera);
        });
        break;
      case kTopView:
        advance = lark::Guarded("Exception found in CameraController TopCameraView ", [&] {
          SetCaption(CameraCaptionKey(kTopView));
          HideCabs();
          TurnOnCamera(TopCamera);
        });
        break;
      case kStationView:
        lark::Guarded("Exception found in CameraController ChangeCamera Station View ", [&] { ShowStationCamera(); });
        break;
      case kOutsideView: ShowOutsideView(); break;
      default: break;
    }
    if (advance) ++TrainCameraIndex;
  });
}

void CameraController::ToggleInsiteCabView() {
  lark::Guarded("Exception found in TrainController ToggleInsiteCabView ", [&] {
    lark::Log::Info("ChangeToInsiteCabView");
    ++AchievementStatus::DriverMode;
    if (AchievementStatus::DriverMode >= kDriverModeVisits) AchievementStatus::EarnAchievements("Driver Mode");
    TrainController& train = *MyTrainController;
    if (EngineInfo* engine = train.CurrentEngineInfo()) engine->Inside = true;
    train.InsideCab = true;
    HideCabs();
    if (train.CurrentTrainSoundManager) train.CurrentTrainSoundManager->Muffled = true;
    for (const auto& c : CabCameras) Deactivate(c);
    const std::int32_t engine = train.SelectedEngine;
    if (engine < 0 || engine >= static_cast<std::int32_t>(CabCameras.size())) {
      throw std::out_of_range("no cab camera slot for engine " + std::to_string(engine) + " (the list holds " +
                              std::to_string(CabCameras.size()) + ")");
    }
    if (const auto& cab = CabCameras[engine]) {
      cab->gameObject().SetActiveFlag(true);
      if (PerformanceManager::CameraDrawDistance > 0.0f) cab->farDistance = PerformanceManager::CameraDrawDistance;
    }
    if (train.CurrentEngineInteriorController)
      lark::CallOperation(*train.CurrentEngineInteriorController, "SwitchToInterior");
  });
}

void CameraController::ShowCoachView() {
  auto& cars = *MyTrainController->MyCarController;
  const CarInfo& info = *cars.MyCarInfo;
  SetCaption(CameraCaptionKey(kCoachView));
  Deactivate(CameraMain);
  switch (info.CoachViewSpriteType) {
    case CoachViewSprite::CabCoachPoland: cars.TurnOnCabCoachPoland(); break;
    case CoachViewSprite::CabCoachModern: cars.TurnOnCabCoachModern(); break;
    case CoachViewSprite::CabCoachImpuls: cars.TurnOnCabCoachImpuls(); break;
    case CoachViewSprite::CabCoachIntercity: cars.TurnOnCabCoachIntercity(); break;
    case CoachViewSprite::CabCoachClass360: cars.TurnOnCabCoachClass360(); break;
    case CoachViewSprite::None:
      if (info.Has2CabViews) {
        if (!cars.Toggle2CabViews) {
          // The first of the two coach cameras: the next press shows the second one.
          cars.TurnOnWagonCamera();
          cars.Toggle2CabViews = true;
          if (CameraRear && OnChangedCamera.size() > 0) OnChangedCamera.Raise(*CameraRear);
          return;
        }
        cars.TurnOnSecondaryWagonCamera();
        cars.Toggle2CabViews = false;
      } else if (info.HasCoachCamera) {
        cars.TurnOnWagonCamera();
      }
      break;
  }
  ++TrainCameraIndex;
}

void CameraController::ShowStationCamera() {
  HideCabs();
  SetCaption(CameraCaptionKey(kStationView));
  if (StationCameraIndex < static_cast<std::int32_t>(StationCameras.size())) {
    Deactivate(CameraMain);
    Deactivate(CameraRear);
    if (GroundCameraContainer) GroundCameraContainer->SetActiveFlag(false);
    Deactivate(GroundCamera);
    Deactivate(FrontCamera);
    Deactivate(TopCamera);
    Deactivate(CameraSpriteInteriors);
    TurnOnCamera(StationCameras[StationCameraIndex]);
    ++StationCameraIndex;
    if (StationCameraIndex < static_cast<std::int32_t>(StationCameras.size())) return;  // the next press: the next one
  }
  TrainCameraIndex = kOutsideView;
  StationCameraIndex = 0;
}

void CameraController::ShowOutsideView() {
  lark::Guarded("Exception found in CameraController ChangeCamera Outside View ", [&] {
    HideCabs();
    TurnOnCamera(CameraMain);
    TrainCameraIndex = kCabView;
  });
  SetCaption(CameraCaptionKey(kOutsideView));
}

void CameraController::ResetCamera() {
  TrainCameraIndex = kOutsideView;
  ChangeCamera();
}

void CameraController::TurnOnCameraRainObjects() { SetActive(CameraRainObjects, true); }
void CameraController::TurnOffCameraRainObjects() { SetActive(CameraRainObjects, false); }
void CameraController::TurnOnCameraSnowObjects() { SetActive(CameraSnowObjects, true); }
void CameraController::TurnOffCameraSnowObjects() { SetActive(CameraSnowObjects, false); }
void CameraController::TurnOnMainCamera() { TurnOnCamera(CameraMain); }
void CameraController::TurnOnRearCamera() { TurnOnCamera(CameraRear); }
void CameraController::TurnOnFrontCamera() { TurnOnCamera(FrontCamera); }
void CameraController::TurnOnTopCamera() { TurnOnCamera(TopCamera); }
void CameraController::TurnOnCameraSpriteInteriors() { TurnOnCamera(CameraSpriteInteriors); }
void CameraController::TurnOffMainCamera() { Deactivate(CameraMain); }
void CameraController::TurnOffRearCamera() { Deactivate(CameraRear); }
void CameraController::TurnOffGroundCamera() { Deactivate(GroundCamera); }
void CameraController::TurnOffFrontCamera() { Deactivate(FrontCamera); }
void CameraController::TurnOffTopCamera() { Deactivate(TopCamera); }
void CameraController::TurnOffCameraSpriteInteriors() { Deactivate(CameraSpriteInteriors); }

void CameraController::Describe(lark::ClassBuilder<CameraController>& c) {
  c.Field("CabCameras", &CameraController::CabCameras);
  c.Field("StationCameras", &CameraController::StationCameras);
  c.Field("MyTrainController", &CameraController::MyTrainController);
  c.Field("MyGUIController", &CameraController::MyGUIController);
  c.Field("CameraRainObjects", &CameraController::CameraRainObjects);
  c.Field("CameraSnowObjects", &CameraController::CameraSnowObjects);
  c.Field("TrainCameraIndex", &CameraController::TrainCameraIndex);
  c.Field("StationCameraIndex", &CameraController::StationCameraIndex);
  c.Field("CameraMain", &CameraController::CameraMain);
  c.Field("CameraRear", &CameraController::CameraRear);
  c.Field("GroundCameraContainer", &CameraController::GroundCameraContainer);
  c.Field("GroundCamera", &CameraController::GroundCamera);
  c.Field("FrontCamera", &CameraController::FrontCamera);
  c.Field("TopCamera", &CameraController::TopCamera);
  c.Field("CameraSpriteInteriors", &CameraController::CameraSpriteInteriors);
  c.Op("ChangeCamera", &CameraController::ChangeCamera);
  c.Op("ResetCamera", &CameraController::ResetCamera);
  c.Op("TurnOnCamera", &CameraController::TurnOnCamera);
  c.Op("HideCabs", &CameraController::HideCabs);
  c.Op("TurnOnCameraRainObjects", &CameraController::TurnOnCameraRainObjects);
  c.Op("TurnOffCameraRainObjects", &CameraController::TurnOffCameraRainObjects);
  c.Op("TurnOnCameraSnowObjects", &CameraController::TurnOnCameraSnowObjects);
  c.Op("TurnOffCameraSnowObjects", &CameraController::TurnOffCameraSnowObjects);
  c.Op("TurnOnMainCamera", &CameraController::TurnOnMainCamera);
  c.Op("TurnOnRearCamera", &CameraController::TurnOnRearCamera);
  c.Op("TurnOnFrontCamera", &CameraController::TurnOnFrontCamera);
  c.Op("TurnOnTopCamera", &CameraController::TurnOnTopCamera);
  c.Op("TurnOnCameraSpriteInteriors", &CameraController::TurnOnCameraSpriteInteriors);
  c.Op("TurnOffMainCamera", &CameraController::TurnOffMainCamera);
  c.Op("TurnOffRearCamera", &CameraController::TurnOffRearCamera);
  c.Op("TurnOffGroundCamera", &CameraController::TurnOffGroundCamera);
  c.Op("TurnOffFrontCamera", &CameraController::TurnOffFrontCamera);
  c.Op("TurnOffTopCamera", &CameraController::TurnOffTopCamera);
  c.Op("TurnOffCameraSpriteInteriors", &CameraController::TurnOffCameraSpriteInteriors);
}

}  // namespace larkspur
