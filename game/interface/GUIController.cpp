#include "interface/GUIController.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "consist/CarController.h"
#include "core/Device.h"
#include "core/Log.h"
#include "core/Runtime.h"
#include "foundation/DrivingActions.h"
#include "foundation/RosterRecord.h"
#include "foundation/SceneCatalogue.h"
#include "foundation/SceneContract.h"
#include "foundation/StoredKeys.h"
#include "input/Bindings.h"
#include "input/Input.h"
#include "interface/PauseController.h"
#include "progress/AchievementStatus.h"
#include "render/Atmosphere.h"
#include "render/Camera.h"
#include "render/MeshRenderer.h"
#include "store/SettingsStore.h"
#include "text/Localization.h"
#include "train/TrainController.h"
#include "ui/Canvas.h"

namespace larkspur {

using lark::Atmosphere;
using lark::Input;
using lark::SettingsStore;

namespace {

// Camera mode indexes of the camera controller.
constexpr std::int32_t kCabCamera = 0;
constexpr std::int32_t kStationCameras = 6;
constexpr std::int32_t kOutsideCamera = 7;
constexpr float kTunnelReach = 10.0f;  // world units from a tunnel marker
constexpr double kAutoHideSeconds = 5.0;
constexpr double kControllerPollSeconds = 0.1;
constexpr float kDeadZone = 2.0f;  // slider values this close to 0 mean 0 (speed units)

// Components known by class name only are reached through the attribute registry; each
// helper throws naming what is missing.
using lark::CallOperation;
using lark::ReadField;
using lark::WriteField;

// Runs a weather step; a failure is logged as an error with the step's own text.
void GuardedError(const std::string& prefix, const std::function<void()>& step) {
  try {
    step();
  } catch (...) {
    lark::Log::Error(prefix + lark::ExceptionMessage(std::current_exception()));
  }
}

void SetLayoutShown(const lark::Ref<lark::GameObject>& layout, bool shown) {
  if (!layout) return;
  // A layout is hidden by switching its canvas off: its controls keep their state and
  // the speed slider keeps driving the train while the interface is out of sight.
  if (auto* canvas = layout->FindComponent<lark::ui::Canvas>())
    canvas->SetEnabled(shown);
  else
    layout->SetActiveFlag(shown);
}

std::string ClockText() {
  std::tm now = lark::Device::LocalNow();
  char buf[16];
  std::strftime(buf, sizeof buf, "%H:%M:%S", &now);
  return buf;
}

// The wait of a slider step: longer as the train nears the target, 0.6 s at most.
float RatioWait(float speed, float target) {
  float r = speed / target;
  if (!std::isfinite(r) || r < -0.6f || r > 0.6f) return 0.6f;
  return r;
}

}  // namespace

// ------------------------------------------------------------------ small helpers

std::string GUIController::LevelName() const { return lark::Runtime::Get().activeScene().name(); }

int GUIController::SelectedEngine() const { return MyTrainController ? MyTrainController->SelectedEngine : -1; }

float GUIController::SliderValue() const { return SpeedSlider ? SpeedSlider->value() : 0.0f; }

void GUIController::SetSliderValue(float v) {
  // Set without raising the slider's handlers: only the player's own moves count as input.
  if (SpeedSlider) SpeedSlider->SetValueSilently(v);
  steppedValue_ = 0.0f;  // a value set here is not a key step: the dead zone applies again
}

bool GUIController::SliderShown() const { return SpeedSlider && SpeedSlider->gameObject().IsActiveInTree(); }

void GUIController::SetCaption(const lark::Ref<lark::ui::Text>& label, const char* key) {
  if (label && thisLanguageManager) label->SetText(thisLanguageManager(key));
}

void GUIController::SetSky(const char* operation) {
  if (MySkyboxController) CallOperation(*MySkyboxController, operation);
}

bool GUIController::IsNightSky() const {
  if (!MySkyboxController) return false;
  lark::Value v = ReadField(*MySkyboxController, "CurrentSkybox");
  return v.is_number() && v.get<int>() == 2;  // the sky controller's Night
}

std::int32_t GUIController::CameraIndex() const {
  if (!MyCameraController) return 0;
  lark::Value v = ReadField(*MyCameraController, "TrainCameraIndex");
  return v.is_number() ? v.get<std::int32_t>() : 0;
}

void GUIController::SetCameraIndex(std::int32_t index) {
  if (MyCameraController) WriteField(*MyCameraController, "TrainCameraIndex", index);
}

void GUIController::FogFromCamera() {
  lark::Camera* cam = lark::Camera::Primary();
  if (!cam) cam = lark::Camera::current();
  if (!cam) return;
  float f = cam->farDistance;
  Atmosphere::fogStart = f - f / 7.0f;
  Atmosphere::fogEnd = f;
}

void GUIController::ShowWater(bool night) {
  auto show = [](const std::vector<lark::Ref<lark::GameObject>>& water, bool on) {
    for (const auto& w : water) {
      if (!w) continue;
      for (auto* r : w->FindAllInTree<lark::MeshRenderer>(lark::Inactive::Include)) r->SetEnabled(on);
    }
  };
  show(DayTimeWater, !night);
  show(NightTimeWater, night);
}

void GUIController::SetTrainLights(int mode) {
  for (lark::GameObject* g : lark::FindAllTagged(tags::TrainLight)) {
    for (auto* light : g->FindAllInTree<lark::Light>(lark::Inactive::Include)) {
      light->SetEnabled(mode == 2 ? !light->enabled() : mode == 1);
    }
  }
}

void GUIController::SetCameraObjects(bool rain, bool on) {
  if (MyCameraController) {
    CallOperation(*MyCameraController,
                  std::string(on ? "TurnOn" : "TurnOff") + (rain ? "CameraRainObjects" : "CameraSnowObjects"));
    return;
  }
  for (const auto& g : rain ? CameraRainObjects : CameraSnowObjects) {
    if (g) g->SetActiveFlag(on);
  }
}

void GUIController::CallCab(const char* operation) {
  if (!MyTrainController) return;
  const auto& cab = MyTrainController->CurrentEngineInteriorController;
  if (cab) CallOperation(*cab, operation);
}

void GUIController::PlayBrakeSound() {
  if (!MyTrainController) return;
  const auto& sounds = MyTrainController->CurrentTrainSoundManager;
  if (sounds) sounds->PlayBreaks();
}

// ------------------------------------------------------------------ level start

void GUIController::Start() {
  // Texts come from the current language.
  thisLanguageManager = [](const std::string& key) { return lark::Localize(key); };
  LoadDrivingBindings();  // the player's keys and controller buttons
  GUIOn = true;
  CurrentWeatherState = WeatherState::Day;
  ShowInterface();
  // The level's own fog, to return to after weather.
  OriginalFogDayColor = Atmosphere::fogColor;
  OriginalFogStartDistance = Atmosphere::fogStart;
  OriginalFogEndDistance = Atmosphere::fogEnd;
  WasFogOn = Atmosphere::fog;
  // The lights and effects that weather and time of day switch.
  SunLight = lark::FindTagged(tags::SunLight);
  DayTimeWater.clear();
  NightTimeWater.clear();
  for (auto* g : lark::FindAllTagged(tags::WaterDay)) DayTimeWater.emplace_back(g);
  for (auto* g : lark::FindAllTagged(tags::WaterNight)) NightTimeWater.emplace_back(g);
  // The weather button's caption starts at day.
  SetCaption(WeatherText, "MobileGUI.Day");
  SetCaption(CameraText, "MobileGUI.Outside");
  SetCaption(CarsText, "MobileGUI.Cars");
  SetCaption(EngineText, "MobileGUI.Engine");
  SetCaption(MenuText, "MobileGUI.Menu");
  SetCaption(LightsText, "MobileGUI.Lights");
  // The slider's images, coloured by the sign of the speed.
  images.clear();
  if (SpeedSlider) {
    for (auto* img : SpeedSlider->gameObject().FindAllInTree<lark::ui::Image>(lark::Inactive::Include))
      images.emplace_back(img);
  }
  SliderEnabled = true;
  if (SettingsStore::HasKey(keys::Slider) && SettingsStore::GetString(keys::Slider) == FalseText) {
    SliderEnabled = false;
  } else {
    bool storedStopped = SettingsStore::HasKey(keys::StartStopped);
    bool standing = MyTrainController && std::abs(MyTrainController->CurrentSpeed) < 0.1f;
    if ((storedStopped || StartStopped) && (IsTrue(keys::StartStopped) || StartStopped || standing))
      SetSliderValue(0.0f);
  }
  // Forward and backward colours of the slider.
  SliderPositiveColor = {7, 179, 149, 255};
  SliderNegativeColor = {236, 104, 115, 255};
  SliderNeutralColor = {145, 161, 184, 255};
  // The weather achievements count from this level's start.
  AchievementStatus::Day = AchievementStatus::DayRain = AchievementStatus::Night = AchievementStatus::NightRain = false;
  // The City always starts in snow; every other level in daylight.
  if (LevelName() == scenes::City) {
    RainOff();
    SnowOn();
    CurrentWeatherState = WeatherState::Snow;
  } else {
    GuardedError("Exception in GUIController sky: ", [&] { SetSky("SetDay"); });
  }
  // The stored performance level decides which effects are shown.
  performanceLevel =
      SettingsStore::HasKey(keys::PerformanceLevel) ? SettingsStore::GetString(keys::PerformanceLevel) : "";
  // The fog reach all levels share (world units).
  Atmosphere::fogStart = 1028.5714f;
  Atmosphere::fogEnd = 1200.0f;
  // The level options (time of day, weather, missions) apply now.
  SetLevelOptions();
  // The crane button follows the car set.
  CarController::OnChangedCars.Add(*this, [this] { ToggleCraneButton(); });
  ToggleCraneButton();
}

void GUIController::SetLevelOptions() {
  auto option = [](const char* key) { return SettingsStore::HasKey(key) ? SettingsStore::GetInt(key) : 0; };
  int dayNight = option(keys::DayNightOption);
  if (dayNight == 1) {
    Night();
    CurrentWeatherState = WeatherState::Night;
  } else if (dayNight == 2) {
    Sunset();
    CurrentWeatherState = WeatherState::Sunset;
  }
  int weather = option(keys::WeatherOption);
  if (weather == 1) {
    lark::Log::Info("Set Level Options Rain!");
    if (CurrentWeatherState == WeatherState::Day) Day();
    RainOn();
    // The rain option gives a rainy day state even at night, so the next toggle brings snow.
    CurrentWeatherState = WeatherState::DayRain;
  } else if (weather == 2) {
    SnowOn();
    CurrentWeatherState = WeatherState::Snow;
  }
}

// ------------------------------------------------------------------ every frame

void GUIController::Update() {
  TrainController* train = MyTrainController.Get();
  const int engine = SelectedEngine();
  const bool noBrakeEngine = !roster::Record(engine).hasBrakes;
  // Engines without a brake hide the brake button.
  if (BreakButton) BreakButton->SetActiveFlag(!noBrakeEngine);
  // Weather achievements for the time spent in each weather.
  WeatherAchievements();
  // The interface stays while an achievement pop-up shows.
  if (AchievementMessageGUI && AchievementMessageGUI->IsActiveInTree()) GUIOn = true;
  // The clock reads the player's time.
  if (CurrentTime) CurrentTime->SetText(ClockText());
  // A braked train's wheels stand still.
  if (BreaksOn && train) train->StopWheelAnimations();
  // Rain and wipers in the cab follow the weather, and stop underground.
  if (train) CabWeather(*train);
  // The slider's colour follows the sign of the speed.
  if (SliderEnabled) {
    if (SpeedSlider) SpeedSlider->gameObject().SetActiveFlag(true);
    if (ButtonSpeed) ButtonSpeed->SetActiveFlag(false);
    if (train && train->SplineWalkerNew && train->SplineWalkerNew->speed() < 0.1f) BreaksOn = false;
  } else {
    if (ButtonSpeed) ButtonSpeed->SetActiveFlag(true);
    if (SpeedSlider) SpeedSlider->gameObject().SetActiveFlag(false);
  }
  // Quiet input hides the interface after five seconds.
  if (GUIOn && GUIOffCount <= 0) StartRoutine(TurnGUIOff());
  if (SpeedSlider) {
    // The slider's range is the engine's top speed.
    if (EngineInfo* info = train ? train->CurrentEngineInfo() : nullptr) {
      SpeedSlider->MinValue = -info->SplineTopSpeed;
      SpeedSlider->MaxValue = info->SplineTopSpeed;
    }
    // Values near zero snap to zero.
    float v = SliderValue();
    const bool stepped = steppedValue_ != 0.0f && v == steppedValue_;
    if (!noBrakeEngine && !stepped && ((v > 0.0f && v <= kDeadZone) || (v < 0.0f && v >= -kDeadZone)))
      SetSliderValue(0.0f);
    // The slider and the train agree on the speed.
    v = SliderValue();
    glm::vec4 tint = (v == 0.0f ? SliderNeutralColor : v > 0.0f ? SliderPositiveColor : SliderNegativeColor).ToVec4();
    for (const auto& img : images) {
      if (img && img->gameObject().name != names::Handle) img->Color = tint;
    }
    // Slider moves become speed steps, one at a time.
    if (train && SliderShown() && !Waiting) {
      if (train->CurrentSpeed < v)
        sliderStep_ = StartRoutine(SliderFaster());
      else if (train->CurrentSpeed > v)
        sliderStep_ = StartRoutine(SliderSlower());
    }
  }
  // Tunnel mouths switch the subway's camera.
  if (train) SubwayTunnel(*train);
  // Any touch, click or movement shows the interface again.
  bool pressed = Input::MouseButtonWentDown(0) || interfaceInput_;
  interfaceInput_ = false;
  for (const auto& t : Input::touches()) pressed = pressed || t.stage == lark::TouchStage::Down;
  bool moved = false;
  for (const char* axis : {axes::MouseX, axes::MouseY, axes::Horizontal, axes::Vertical}) {
    // Movement either way counts: a pointer moved left is as much a sign of life as one moved right.
    moved = moved || std::abs(Input::Axis(axis)) > 0.1f;
  }
  if (pressed || moved) {
    IngoreGUIOff = true;
    GUIOn = true;
    ShowInterface();
  } else if (GUIOn) {
    ShowInterface();
  } else {
    HideLayouts();
  }
  // A paused level takes no driving input: the pause panel has the keys.
  if (PauseController::HoldsInput()) return;
  // N toggles day and night.
  if (lark::Bindings::KeyWentDown(actions::DayNight)) {
    GuardedError("Exception in GUIController sky: ", [&] { SetSky(IsNightSky() ? "SetDay" : "SetNight"); });
  }
  // No weather or car change underground.
  bool subway = LevelName() == scenes::Subway;
  if (WeatherButton) WeatherButton->SetActiveFlag(!subway);
  if (CarsButton) CarsButton->SetActiveFlag(!subway);
  // The keyboard drives the train.
  CaptureKeyboard();
  // The game controller is polled a few times a second.
  if (!ControllerWaiting) StartRoutine(SlowCaptureController());
}

void GUIController::OnDisable() {
  // Routines stop with the object; their pending marks must not outlive them.
  Waiting = false;
  ControllerWaiting = false;
  GUIOffCount = 0;
}

void GUIController::WeatherAchievements() {
  using A = AchievementStatus;
  if (A::Day && A::DayRain && A::Night && A::NightRain) {
    A::EarnAchievements("Weather Man");
    const std::string level = LevelName();
    if (level == scenes::Desert)
      A::WeatherDesert = true;
    else if (level == scenes::EnglishCountry)
      A::WeatherEnglishCountry = true;
    else if (level == scenes::FarmLand)
      A::WeatherFarmLand = true;
    else if (level == scenes::Metro)
      A::WeatherMetro = true;
    else if (level == scenes::City)
      A::WeatherCity = true;
    else if (level == scenes::IndianScene)
      A::WeatherIndianScene = true;
    else if (level == scenes::AirportRun)
      A::WeatherAirportRun = true;
    else if (level == scenes::MountainTrail)
      A::WeatherMountainTrail = true;
    else if (level == scenes::LasVegas)
      A::WeatherVegas = true;
  }
  if (A::isWeatherMaster()) A::EarnAchievements("Weather Master");
}

void GUIController::CabWeather(TrainController& train) {
  if (!train.CurrentEngineInteriorController) return;
  const bool underground = train.Subway || train.InTunnel;
  lark::Guarded("Exception in GUIController cab weather: ", [&] {
    if (Rain && Rain->ActiveFlag()) {
      CallCab(underground ? "RainOff" : "RainOn");
      CallCab(underground ? "WipersOff" : "WipersOn");
    }
    if (WeatherText && WeatherText->text() == lark::Localize("MobileGUI.Snow")) {
      CallCab(underground ? "SnowOff" : "SnowOn");
      CallCab(underground ? "WipersOff" : "WipersOn");
    }
  });
}

void GUIController::SubwayTunnel(TrainController& train) {
  // A level without a tunnel leaves both markers at the origin.
  if (train.SubwayStart == glm::vec3(0.0f) && train.SubwayExit == glm::vec3(0.0f)) return;
  glm::vec3 at = train.transform().position();
  float m = glm::distance(at, train.SubwayStart);
  float x = glm::distance(at, train.SubwayExit);
  auto change = [&](std::int32_t index) {
    SetCameraIndex(index);
    if (MyCameraController) CallOperation(*MyCameraController, "ChangeCamera");
  };
  if (train.CurrentSpeed >= 0.0f) {
    if (m <= kTunnelReach) {
      if (!train.InTunnel) {
        std::int32_t previous = CameraIndex() - 1;
        LastTrainCameraIndex = previous < 0 ? kStationCameras : previous;
      }
      train.InTunnel = true;
      change(kCabCamera);
    } else if (x <= kTunnelReach) {
      train.InTunnel = false;
      change(LastTrainCameraIndex);
    }
  } else {
    if (x <= kTunnelReach) {
      train.InTunnel = true;
      change(kCabCamera);
    } else if (m <= kTunnelReach) {
      train.InTunnel = false;
      change(kStationCameras);
    }
  }
}

// ------------------------------------------------------------------ layouts and auto-hide

void GUIController::ShowInterface() {
  bool older = SettingsStore::HasKey(keys::NewInterface) && SettingsStore::GetInt(keys::NewInterface) != 1;
  SetLayoutShown(MyCanvas, older);
  SetLayoutShown(MyCanvasNew, !older);
  SetLayoutShown(MyCanvasShared, true);
}

void GUIController::HideLayouts() {
  SetLayoutShown(MyCanvas, false);
  SetLayoutShown(MyCanvasNew, false);
  SetLayoutShown(MyCanvasShared, false);
}

lark::Routine GUIController::TurnGUIOff() {
  if (!GUIOn) co_return;
  IngoreGUIOff = false;
  ++GUIOffCount;
  co_await lark::Wait(kAutoHideSeconds);
  if (!IngoreGUIOff) GUIOn = false;
  --GUIOffCount;
}

// ------------------------------------------------------------------ speed

lark::Routine GUIController::SliderFaster() {
  Waiting = true;
  float wait = std::max(RatioWait(MyTrainController->CurrentSpeed, SliderValue()), 0.2f);
  co_await lark::Wait(wait);
  if (MyTrainController) MyTrainController->GoFaster();
  Waiting = false;
}

lark::Routine GUIController::SliderSlower() {
  Waiting = true;
  float wait;
  if (BreaksOn) {
    EngineInfo* info = MyTrainController->CurrentEngineInfo();
    wait = info && info->FastBreaking ? 0.1f : 0.2f;
  } else {
    wait = std::max(RatioWait(MyTrainController->CurrentSpeed, SliderValue()), 0.25f);
  }
  co_await lark::Wait(wait);
  if (MyTrainController) MyTrainController->GoSlower();
  Waiting = false;
}

void GUIController::CancelSliderStep() {
  if (sliderStep_.running()) StopRoutine(sliderStep_);
  Waiting = false;
}

void GUIController::FollowSteppedSpeed(float speed) {
  SetSliderValue(speed);
  steppedValue_ = SliderValue();
}

void GUIController::SetStartingSliderValue() {
  if (MyTrainController) SetSliderValue(MyTrainController->CurrentSpeed);
}

void GUIController::Breaks() {
  GuardedError("Exception in Breaks: ", [&] {
    TrainController& train = *MyTrainController;
    const bool moving = train.CurrentSpeed != 0.0f;
    if (SliderShown()) {
      if (moving) {
        StopSpeed = static_cast<std::int32_t>(std::trunc(SliderValue()));
        BreaksOn = true;
        SetSliderValue(0.0f);
        CancelSliderStep();
        PlayBrakeSound();
      } else {
        SetSliderValue(static_cast<float>(StopSpeed));
        BreaksOn = false;
      }
    } else if (moving) {
      PlayBrakeSound();
      train.StopTrain();
      BreaksOn = true;
    } else {
      train.StartTrain();
      BreaksOn = false;
    }
  });
}

lark::Routine GUIController::KeyboardSlowDown() {
  while (MyTrainController && MyTrainController->CurrentSpeed > 0.0f) {
    co_await lark::Wait(0.25);
    if (MyTrainController) MyTrainController->GoSlower();
  }
}

lark::Routine GUIController::KeyboardSpeedUp() {
  while (MyTrainController && MyTrainController->CurrentSpeed < 0.0f) {
    co_await lark::Wait(0.25);
    if (MyTrainController) MyTrainController->GoFaster();
  }
}

void GUIController::StopTrain() {
  if (BreakesAdjusted || !MyTrainController) return;
  BreakesAdjusted = true;
  TrainController& train = *MyTrainController;
  if (SliderShown()) {
    // With the slider the stop is a brake to a slider value of 0; otherwise the slider
    // would keep driving the train back to its old target. A second press while braking
    // keeps the target to return to.
    if (!BreaksOn) {
      StopSpeed = static_cast<std::int32_t>(std::trunc(SliderValue()));
      BreaksOn = true;
      SetSliderValue(0.0f);
      CancelSliderStep();
      lark::Guarded("Exception in GUIController StopTrain ", [&] { PlayBrakeSound(); });
    }
  } else {
    StopSpeed = static_cast<std::int32_t>(std::trunc(SliderValue()));
    if (train.CurrentSpeed > 0.0f)
      StartRoutine(KeyboardSlowDown());
    else if (train.CurrentSpeed < 0.0f)
      StartRoutine(KeyboardSpeedUp());
  }
  BreakesAdjusted = false;
}

void GUIController::StartTrain() {
  if (BreakesAdjusted || !MyTrainController) return;
  BreakesAdjusted = true;
  if (SliderShown()) {
    // Back to the target the train had before it was stopped.
    SetSliderValue(static_cast<float>(StopSpeed));
    BreaksOn = false;
  } else if (StopSpeed > 0) {
    StartRoutine(KeyboardSpeedUp());
  } else if (StopSpeed < 0) {
    StartRoutine(KeyboardSlowDown());
  }
  BreakesAdjusted = false;
}

// ------------------------------------------------------------------ keyboard and controller

void GUIController::CaptureKeyboard() {
  if (LevelName() == scenes::CustomEnvironment || !MyTrainController) return;
  TrainController& train = *MyTrainController;
  const bool escape = Input::KeyWentDown("escape");
  if (escape) BackToMenu();
  if (lark::Bindings::KeyWentDown(actions::StopStart) || escape) {
    if (train.CurrentSpeed != 0.0f)
      StopTrain();
    else
      StartTrain();
    return;
  }
  if (Input::KeyWentDown("1") || Input::KeyWentDown("2")) return;
  if (lark::Bindings::KeyWentDown(actions::Menu)) {
    BackToMenu();
    return;
  }
  if (Input::KeyWentDown("3")) return;
  if (lark::Bindings::KeyWentDown(actions::Horn)) {
    PlayHorn();
    return;
  }
  if (lark::Bindings::KeyWentDown(actions::SlowDown)) {
    CancelSliderStep();
    train.GoSlower();
    train.GoSlower();
    FollowSteppedSpeed(train.CurrentSpeed);
  }
  if (lark::Bindings::KeyWentDown(actions::SpeedUp)) {
    CancelSliderStep();
    train.GoFaster();
    train.GoFaster();
    FollowSteppedSpeed(train.CurrentSpeed);
  }
  if (lark::Bindings::KeyWentDown(actions::ChangeEngine)) ChangeEngine();
  if (lark::Bindings::KeyWentDown(actions::Bell)) PlayBell();
  if (lark::Bindings::KeyWentDown(actions::ChangeCars)) ChangeCars();
}

lark::Routine GUIController::SlowCaptureController() {
  ControllerWaiting = true;
  co_await lark::Wait(kControllerPollSeconds);
  ControllerWaiting = false;
  CaptureController();
}

void GUIController::CaptureController() {
  if (!MyTrainController) return;
  TrainController& train = *MyTrainController;
  using lark::Bindings;
  if (Bindings::PadHeld(actions::ChangeEngine)) ChangeEngine();
  if (Bindings::PadHeld(actions::ChangeCars)) ChangeCars();
  if (Bindings::PadHeld(actions::Horn)) PlayHorn();
  if (Bindings::PadHeld(actions::Bell)) PlayBell();
  if (Bindings::PadHeld(actions::SlowDown)) {
    CancelSliderStep();
    train.GoSlower();
    FollowSteppedSpeed(train.CurrentSpeed);
  }
  if (Bindings::PadHeld(actions::SpeedUp)) {
    CancelSliderStep();
    train.GoFaster();
    FollowSteppedSpeed(train.CurrentSpeed);
  }
  if (Bindings::PadHeld(actions::Menu)) BackToMenu();
  if (Bindings::PadHeld(actions::Brake)) Breaks();
  if (Bindings::PadHeld(actions::ChangeCamera))
    ChangeCamera();
  else if (Bindings::PadHeld(actions::Weather))
    ToggleWeather();
  if (Bindings::PadHeld(actions::Lights)) ToggleLights();
}

// ------------------------------------------------------------------ train, camera, leaving

void GUIController::ChangeEngine() {
  if (!MyTrainController) return;
  TrainController& train = *MyTrainController;
  if (LevelName() == scenes::Subway)
    train.ChangeEnginesSubway();
  else
    train.ChangeEngines();
  lark::Guarded("Exception in GUIController ChangeEngine ",
                [&] { SetCameraIndex(train.Subway ? kCabCamera : kStationCameras); });
  ResetCamera();
  bool night = false;
  lark::Guarded("Exception in GUIController ChangeEngine ", [&] { night = IsNightSky(); });
  if (night) TurnOnLights();
}

void GUIController::ChangeCars() {
  if (!MyTrainController || !roster::Record(SelectedEngine()).takesOtherCars) return;
  MyTrainController->ChangeCars();
}

void GUIController::ChangeCamera() {
  lark::Guarded("Exception in GUIController ChangeCamera ", [&] {
    if (MyCameraController) CallOperation(*MyCameraController, "ChangeCamera");
  });
}

void GUIController::ResetCamera() {
  GuardedError("Exception in ResetCamera: ", [&] {
    SetCameraIndex(kCabCamera);
    SetCaption(CameraText, "MobileGUI.Outside");
    SetCameraIndex(kOutsideCamera);
    if (MyCameraController) CallOperation(*MyCameraController, "ChangeCamera");
  });
}

void GUIController::PlayHorn() {
  if (MyTrainController) MyTrainController->PlayHorn();
}

void GUIController::PlayBell() {
  if (MyTrainController) MyTrainController->PlayBell();
}

void GUIController::BackToMenu() {
  if (LoadingObject) LoadingObject->SetActiveFlag(true);
  if (MyCanvas) MyCanvas->SetActiveFlag(false);
  if (MyCanvasNew) MyCanvasNew->SetActiveFlag(false);
  if (MyTrainController) MyTrainController->BackToMenu();
}

void GUIController::ToggleCraneButton() {
  if (!MyTrainController || !MyTrainController->MyCarController || !RailwayCraneScript) return;
  lark::Guarded("Exception in GUIController.ToggleCraneButton() ", [&] {
    CarController& cars = *MyTrainController->MyCarController;
    lark::Component& crane = *RailwayCraneScript;
    if (cars.HasCrane()) {
      crane.SetEnabled(true);
      lark::GameObject* arm = cars.GetCraneObject();
      lark::GameObject* hook = cars.GetCraneHookObject();
      WriteField(crane, "crane", arm ? lark::Value(arm->Path()) : lark::Value());
      WriteField(crane, "craneHook", hook ? lark::Value(hook->Path()) : lark::Value());
    } else {
      crane.SetEnabled(false);
      if (CraneButton) CraneButton->SetActiveFlag(false);
    }
  });
}

// ------------------------------------------------------------------ weather

void GUIController::ToggleWeather() {
  if (LevelName() == scenes::Subway) return;
  using A = AchievementStatus;
  switch (CurrentWeatherState) {
    case WeatherState::Day:
      Day();
      RainOn();
      A::DayRain = true;
      CurrentWeatherState = WeatherState::DayRain;
      break;
    case WeatherState::DayRain:
      RainOff();
      SnowOn();
      CurrentWeatherState = WeatherState::Snow;
      break;
    case WeatherState::Snow:
      SnowOff();
      RainOff();
      Sunset();
      A::Sunset = true;
      CurrentWeatherState = WeatherState::Sunset;
      break;
    case WeatherState::Sunset:
      SnowOff();
      Night();
      RainOff();
      A::Night = true;
      CurrentWeatherState = WeatherState::Night;
      break;
    case WeatherState::Night:
      Night();
      RainOn();
      A::NightRain = true;
      CurrentWeatherState = WeatherState::NightRain;
      break;
    case WeatherState::NightRain:
      Day();
      RainOff();
      A::Day = true;
      CurrentWeatherState = WeatherState::Day;
      break;
  }
}

void GUIController::RainOn() {
  GuardedError("Exception in RainOn: ", [&] {
    CallCab("RainOn");
    if (Rain) Rain->SetActiveFlag(true);
    SetCaption(WeatherText, "MobileGUI.Rain");
    SetCameraObjects(true, true);
    SettingsStore::SetString(keys::Rain, TrueText);
  });
}

void GUIController::RainOff() {
  GuardedError("Exception in RainOff: ", [&] {
    CallCab("RainOff");
    if (Rain) Rain->SetActiveFlag(false);
    SetCameraObjects(true, false);
    SettingsStore::SetString(keys::Rain, FalseText);
  });
}

void GUIController::SnowOn() {
  GuardedError("Exception in SnowOn: ", [&] {
    SetCaption(WeatherText, "MobileGUI.Snow");
    // Snow on a night chosen for the level keeps the night's sky and fog; otherwise it falls
    // from a day sky (the weather cycle comes to snow from a rainy day).
    if (!IsNightSky()) {
      SetSky("SetDay");
      Atmosphere::fog = WasFogOn;
      FogFromCamera();
      Atmosphere::fogColor = OriginalFogDayColor;
    }
    CallCab("SnowOn");
    CallCab("WipersOn");
    SetCameraObjects(false, true);
  });
}

void GUIController::SnowOff() {
  GuardedError("Exception in SnowOff: ", [&] {
    CallCab("SnowOff");
    SetCameraObjects(false, false);
  });
}

void GUIController::Day() {
  GuardedError("Exception in Day: ", [&] {
    if (Rain && Rain->ActiveFlag()) {
      // The rain is about to stop: back to the scene's own clear day.
      SetSky("SetDay");
      Atmosphere::fog = WasFogOn;
      FogFromCamera();
      Atmosphere::fogColor = OriginalFogDayColor;
    } else {
      // Rain is about to start: an overcast sky and a close grey fog.
      SetSky("SetCloudy");
      Atmosphere::fog = true;
      Atmosphere::fogColor = FogDayColor;
      Atmosphere::fogEnd = 300.0f;
      Atmosphere::fogStart = 0.0f;
    }
    if (SunLight) SunLight->SetActiveFlag(true);
    for (const auto& spot : SpotLights) {
      if (spot) spot->gameObject().SetActiveFlag(false);
    }
    ShowWater(false);
    SettingsStore::SetString(keys::Night, FalseText);
    SetCaption(WeatherText, "MobileGUI.Day");
    SetTrainLights(0);
  });
}

void GUIController::Sunset() {
  GuardedError("Exception in Sunset: ", [&] {
    SetSky("SetSunset");
    Atmosphere::fog = false;
    FogFromCamera();
    Atmosphere::fogColor = OriginalFogDayColor;
    if (SunLight) SunLight->SetActiveFlag(true);
    for (const auto& spot : SpotLights) {
      if (spot) spot->gameObject().SetActiveFlag(false);
    }
    ShowWater(false);
    SettingsStore::SetString(keys::Night, FalseText);
    SetCaption(WeatherText, "MobileGUI.Day");
    SetTrainLights(0);
  });
}

void GUIController::Night() {
  GuardedError("Exception in Night: ", [&] {
    SetSky("SetNight");
    Atmosphere::fogColor = FogNightColor;
    Atmosphere::fogEnd = LevelName() == scenes::City ? 300.0f : 100.0f;
    Atmosphere::fogStart = 0.0f;
    if (SunLight) SunLight->SetActiveFlag(false);
    SpotLightsOn();
    ShowWater(true);
    SetCaption(WeatherText, "MobileGUI.Night");
    SettingsStore::SetString(keys::Night, TrueText);
    SetTrainLights(1);
  });
}

void GUIController::SpotLightsOn() {
  GuardedError("Exception in SpotLightsOn: ", [&] {
    for (const auto& spot : SpotLights) {
      if (spot) spot->gameObject().SetActiveFlag(true);
    }
  });
}

void GUIController::ToggleLights() {
  GuardedError("Exception in ToggleLights: ", [&] {
    SetCaption(LightsText, "MobileGUI.Lights");
    SetTrainLights(2);
  });
}

void GUIController::TurnOnLights() {
  GuardedError("Exception in TurnOnLights: ", [&] {
    SetCaption(LightsText, "MobileGUI.Lights");
    SetTrainLights(1);
  });
}

// ------------------------------------------------------------------ registration

void GUIController::Describe(lark::ClassBuilder<GUIController>& c) {
  c.Field("MyTrainController", &GUIController::MyTrainController);
  c.Field("MySkyboxController", &GUIController::MySkyboxController);
  c.Field("MyCameraController", &GUIController::MyCameraController);
  c.Field("GUIOffCount", &GUIController::GUIOffCount);
  c.Field("IngoreGUIOff", &GUIController::IngoreGUIOff);
  c.Field("Waiting", &GUIController::Waiting);
  c.Field("StopSpeed", &GUIController::StopSpeed);
  c.Field("BreakesAdjusted", &GUIController::BreakesAdjusted);
  c.Field("BreaksOn", &GUIController::BreaksOn);
  c.Field("SliderEnabled", &GUIController::SliderEnabled);
  c.Field("GUIOn", &GUIController::GUIOn);
  c.Field("MyCanvas", &GUIController::MyCanvas);
  c.Field("MyCanvasNew", &GUIController::MyCanvasNew);
  c.Field("MyCanvasShared", &GUIController::MyCanvasShared);
  c.Field("SunLight", &GUIController::SunLight);
  c.Field("Rain", &GUIController::Rain);
  c.Field("DayTimeWater", &GUIController::DayTimeWater);
  c.Field("NightTimeWater", &GUIController::NightTimeWater);
  c.Field("SpotLights", &GUIController::SpotLights);
  c.Field("FogDayColor", &GUIController::FogDayColor);
  c.Field("OriginalFogDayColor", &GUIController::OriginalFogDayColor);
  c.Field("FogNightColor", &GUIController::FogNightColor);
  c.Field("OriginalFogStartDistance", &GUIController::OriginalFogStartDistance);
  c.Field("OriginalFogEndDistance", &GUIController::OriginalFogEndDistance);
  c.Field("WasFogOn", &GUIController::WasFogOn);
  c.Field("WeatherText", &GUIController::WeatherText);
  c.Field("LightsText", &GUIController::LightsText);
  c.Field("CameraText", &GUIController::CameraText);
  c.Field("CarsText", &GUIController::CarsText);
  c.Field("EngineText", &GUIController::EngineText);
  c.Field("MenuText", &GUIController::MenuText);
  c.Field("SpeedSlider", &GUIController::SpeedSlider);
  c.Field("WeatherButton", &GUIController::WeatherButton);
  c.Field("CarsButton", &GUIController::CarsButton);
  c.Field("ButtonSpeed", &GUIController::ButtonSpeed);
  c.Field("images", &GUIController::images);
  c.Field("ControllerWaiting", &GUIController::ControllerWaiting);
  c.Field("SliderPositiveColor", &GUIController::SliderPositiveColor);
  c.Field("SliderNegativeColor", &GUIController::SliderNegativeColor);
  c.Field("SliderNeutralColor", &GUIController::SliderNeutralColor);
  c.Field("CurrentTime", &GUIController::CurrentTime);
  c.Field("LoadingObject", &GUIController::LoadingObject);
  c.Field("AchievementMessageGUI", &GUIController::AchievementMessageGUI);
  c.Field("BreakButton", &GUIController::BreakButton);
  c.Field("LastTrainCameraIndex", &GUIController::LastTrainCameraIndex);
  c.Field("performanceLevel", &GUIController::performanceLevel);
  c.Field("StartStopped", &GUIController::StartStopped);
  c.Field("CurrentWeatherState", &GUIController::CurrentWeatherState);
  c.Field("CraneButton", &GUIController::CraneButton);
  c.Field("RailwayCraneScript", &GUIController::RailwayCraneScript);
  c.Field("CameraRainObjects", &GUIController::CameraRainObjects);
  c.Field("CameraSnowObjects", &GUIController::CameraSnowObjects);

  c.Op("Breaks", &GUIController::Breaks);
  c.Op("SetBreaks", &GUIController::SetBreaks);
  c.Op("StopTrain", &GUIController::StopTrain);
  c.Op("StartTrain", &GUIController::StartTrain);
  c.Op("ChangeEngine", &GUIController::ChangeEngine);
  c.Op("ChangeCars", &GUIController::ChangeCars);
  c.Op("ChangeCamera", &GUIController::ChangeCamera);
  c.Op("ResetCamera", &GUIController::ResetCamera);
  c.Op("PlayHorn", &GUIController::PlayHorn);
  c.Op("PlayBell", &GUIController::PlayBell);
  c.Op("ToggleWeather", &GUIController::ToggleWeather);
  c.Op("ToggleLights", &GUIController::ToggleLights);
  c.Op("TurnOnLights", &GUIController::TurnOnLights);
  c.Op("BackToMenu", &GUIController::BackToMenu);
  c.Op("SetStartingSliderValue", &GUIController::SetStartingSliderValue);
  c.Op("RainOn", &GUIController::RainOn);
  c.Op("RainOff", &GUIController::RainOff);
  c.Op("SnowOn", &GUIController::SnowOn);
  c.Op("SnowOff", &GUIController::SnowOff);
  c.Op("Day", &GUIController::Day);
  c.Op("Night", &GUIController::Night);
  c.Op("Sunset", &GUIController::Sunset);
  c.Op("SpotLightsOn", &GUIController::SpotLightsOn);
  c.Op("SetLevelOptions", &GUIController::SetLevelOptions);
  c.Op("ToggleCraneButton", &GUIController::ToggleCraneButton);
  c.Op("ShowInterface", &GUIController::ShowInterface);
  c.Op("NoteInterfaceInput", &GUIController::NoteInterfaceInput);
}

}  // namespace larkspur
