#pragma once
// The driving interface of a level: the GUIController with its three layout canvases (the
// newer layout, the older one and the part both share), the weather effects round the camera
// and the sky, wired to the player's train. A level builder calls it once, after it has made
// the train, the sun (tag "SunLight"), the water (tags "WaterDay", "WaterNight") and its night
// lamps:
//
//   auto ui = content::AddDrivingInterface(scene, player, {.spotLights = lamps});
//
// Reference layout 800 x 480, scaled to the window: made for a phone held sideways and just
// as usable in a PC window. The speed lever, its read-out and the brake sit under the left
// thumb; camera, weather and lights down the right edge; engine, cars, horn and bell in the
// bar at the bottom; the buttons of doors, coupling, track switch and second engine beside it,
// shown by their own parts of the game when they apply.
#include <vector>

#include <glm/glm.hpp>

#include "core/GameObject.h"
#include "core/Scene.h"
#include "interface/GUIController.h"
#include "interface/MissionBoxes.h"
#include "render/Light.h"
#include "train/TrainController.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Slider.h"
#include "ui/Text.h"

namespace larkspur::content {

struct DrivingInterfaceOptions {
  std::vector<lark::Ref<lark::Light>> spotLights;    // night lamps; their objects are switched on at night
  glm::vec4 fogDayColor{0.60f, 0.64f, 0.69f, 1.0f};  // the grey of a rainy day
  glm::vec4 fogNightColor{0.035f, 0.05f, 0.09f, 1.0f};
  lark::Ref<lark::Component> skyController;     // the level's SkyboxController; absent: a WeatherSky
  lark::Ref<lark::Component> cameraController;  // the level's CameraController, if any
  float initialSpeed = 0.0f;                    // the slider's value: the train's first target speed
};

// What the interface holds, for wiring while the level is built (pointers into the scene).
struct DrivingInterface {
  GUIController* gui = nullptr;
  lark::GameObject* root = nullptr;
  lark::GameObject* older = nullptr;
  lark::GameObject* newer = nullptr;
  lark::GameObject* shared = nullptr;
  lark::ui::Slider* speedSlider = nullptr;
  // Speed and engine labels that the information panel writes: the newer layout's number,
  // unit and engine name, the older layout's line and engine name.
  lark::ui::Text* speedNumber = nullptr;
  lark::ui::Text* speedUnit = nullptr;
  lark::ui::Text* engineName = nullptr;
  lark::ui::Text* speedLine = nullptr;
  lark::ui::Text* engineNameOld = nullptr;
  // Buttons that other parts of the game show, hide and give icons.
  lark::ui::Button* doorNew = nullptr;
  lark::ui::Button* doorOld = nullptr;
  lark::ui::Button* coupleNew = nullptr;
  lark::ui::Button* coupleOld = nullptr;
  lark::ui::Button* doubleEngineNew = nullptr;
  lark::ui::Button* doubleEngineOld = nullptr;
  lark::ui::Button* trackSwitch = nullptr;         // newer layout
  lark::ui::Button* trackSwitchBack = nullptr;     // older layout
  lark::ui::Image* trackSwitchDisabled = nullptr;  // drawn over the switch while switching is not allowed
  lark::ui::Button* crane = nullptr;
  lark::ui::Button* info = nullptr;            // the information panel's button
  lark::GameObject* trainInfoPanel = nullptr;  // the description panel (hidden)
  lark::ui::Text* trainInfoText = nullptr;
  // The achievement pop-up box (hidden) and its labels.
  lark::GameObject* achievementPopup = nullptr;
  lark::ui::Text* achievementTitle = nullptr;
  lark::ui::Text* achievementValue = nullptr;
  lark::ui::Text* achievementDescription = nullptr;
  MissionBoxes missions;  // the pop-up's component, the mission help box, distance chip and next-mission panel
  // Weather effects round the camera.
  lark::GameObject* rain = nullptr;
  lark::GameObject* snow = nullptr;
};

DrivingInterface AddDrivingInterface(lark::Scene& scene, TrainController& train,
                                     const DrivingInterfaceOptions& options = {});

}  // namespace larkspur::content
