#include "interface/DrivingPreview.h"

#include "core/Log.h"
#include "core/Runtime.h"
#include "interface/DrivingInterface.h"
#include "levels/FarmLand.h"
#include "render/Light.h"

namespace larkspur::content {

namespace {

lark::GameObject* Root(lark::Scene& scene, const std::string& name) {
  for (lark::GameObject* g : scene.roots()) {
    if (g->name == name) return g;
  }
  return nullptr;
}

lark::GameObject* Child(lark::GameObject* parent, const std::string& name) {
  if (!parent) return nullptr;
  for (lark::Transform* c : parent->transform.children()) {
    if (c->gameObject().name == name) return &c->gameObject();
  }
  return nullptr;
}

void BuildPreview(lark::Scene& scene, int presses) {
  BuildFarmLand(scene);
  lark::GameObject* trainObj = Child(Root(scene, "Trains"), "Train");
  TrainController* train = trainObj ? trainObj->GetComponent<TrainController>() : nullptr;
  if (!train) {
    lark::Log::Error("DrivingPreview: FarmLand has no player's train at Trains/Train");
    return;
  }
  GUIController* gui = nullptr;
  lark::GameObject* root = Root(scene, "DrivingInterface");
  if (root) {
    // The level already carries its interface: drive that one.
    gui = root->GetComponent<GUIController>();
    if (gui && gui->SpeedSlider) gui->SpeedSlider->SetValueWithoutNotify(kPreviewSpeed);
  } else {
    // The level's stand-ins for the interface give way to the real one.
    if (lark::GameObject* stand = Root(scene, "GUI")) stand->SetActive(false);
    // (found by name: it is a stand-in that goes once the level adds this interface itself)
    if (lark::Component* keys = trainObj->GetComponentByName("TemporaryDriveKeys")) keys->SetEnabled(false);
    DrivingInterfaceOptions options;
    options.initialSpeed = kPreviewSpeed;
    if (lark::GameObject* lamps = Child(Root(scene, "World"), "Night Lights")) {
      for (lark::Light* l : lamps->GetComponentsInChildren<lark::Light>(true)) options.spotLights.emplace_back(l);
    }
    DrivingInterface ui = AddDrivingInterface(scene, *train, options);
    root = ui.root;
    gui = ui.gui;
  }
  if (!gui) {
    lark::Log::Error("DrivingPreview: the level's DrivingInterface has no GUIController");
    return;
  }
  auto& preview = root->AddComponent<WeatherPreview>();
  preview.MyGUIController = gui;
  preview.Presses = presses;
}

const bool registered = [] {
  const char* states[] = {"", "-DayRain", "-Snow", "-Sunset", "-Night", "-NightRain"};
  for (int i = 0; i < 6; ++i) {
    lark::RegisterSceneAtStartup(lark::SceneEntry{std::string(kDrivingPreviewScene) + states[i], 950 + i, "",
                                                  [i](lark::Scene& s) { BuildPreview(s, i); }});
  }
  return true;
}();

}  // namespace

void WeatherPreview::Update() {
  if (done_ || !MyGUIController) return;
  done_ = true;
  for (int i = 0; i < Presses; ++i) MyGUIController->ToggleWeather();
}

void WeatherPreview::Describe(lark::ClassBuilder<WeatherPreview>& c) {
  c.Field("MyGUIController", &WeatherPreview::MyGUIController);
  c.Field("Presses", &WeatherPreview::Presses);
}
LARK_REGISTER(WeatherPreview)

}  // namespace larkspur::content
