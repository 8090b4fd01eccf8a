#include "interface/GUITrainInfo.h"

#include <cmath>

#include "core/Log.h"
#include "foundation/DrivingActions.h"
#include "foundation/SceneCatalogue.h"
#include "input/Bindings.h"
#include "input/Input.h"
#include "text/Localization.h"
#include "train/TrainController.h"
#include "train/TrainDescription.h"

namespace larkspur {

GUITrainInfo::SpeedLabels GUITrainInfo::SpeedFor(float speed, bool metric) {
  const int kmh = static_cast<int>(std::trunc(speed * 6.0f));
  const std::string prefix = " " + lark::Localize("MobileGUI.Speed") + " ";
  if (speed == 0.0f) return {prefix + (metric ? "0 kph" : "0 mph"), "0", metric ? "kph" : "mph"};
  if (metric) return {prefix + std::to_string(kmh) + " kph", std::to_string(kmh), "kph"};
  const int mph = static_cast<int>(std::trunc(kmh * 0.621371f));
  return {prefix + std::to_string(mph) + " mph", std::to_string(mph), "mph"};
}

void GUITrainInfo::ToggleEngineInfo() {
  lark::Guarded("Exception in TrainInfo.ToggleEngineInfo() ", [&] {
    if (!TrainInfoPanel) return;
    TrainInfoPanel->SetActiveFlag(!TrainInfoPanel->ActiveFlag());
    if (TrainInfoText && MyTrainInfo && MyTrainInfo->Engine)
      TrainInfoText->SetText(TrainDescription(MyTrainInfo->Engine->SelectedEngine).value_or(""));
  });
}

void GUITrainInfo::Update() {
  if (!MyTrainInfo || MyTrainInfo->CurrentLevelName == scenes::TrainChooser) return;
  TrainInfo& info = *MyTrainInfo;
  if (!lark::Bindings::HasAction(actions::Information)) LoadDrivingBindings();
  if (info.Engine && !info.Engine->IsOppositeTrain && lark::Bindings::KeyWentDown(actions::Information))
    ToggleEngineInfo();
  lark::Guarded("Exception in TrainInfo.Update() speed display ", [&] {
    if (!info.Engine) return;
    const float speed = info.Engine->CurrentSpeed;
    const SpeedLabels labels = SpeedFor(speed, info.Metric);
    if (SpeedText) SpeedText->SetText(labels.line);
    if (NewSpeedText) {
      NewSpeedText->SetText(labels.number);
      NewSpeedText->Color = speed < 0.0f ? BackwardColor : ForwardColor;
    }
    if (NewSpeedMeasure) NewSpeedMeasure->SetText(labels.unit);
    if (EngineInfo* record = info.CurrentTrainInformation.Get()) {
      if (NameText) NameText->SetText(record->EngineName);
      if (NewNameText) NewNameText->SetText(record->EngineName);
    }
  });
}

void GUITrainInfo::Describe(lark::ClassBuilder<GUITrainInfo>& c) {
  c.Field("MyTrainInfo", &GUITrainInfo::MyTrainInfo);
  c.Field("NameText", &GUITrainInfo::NameText);
  c.Field("SpeedText", &GUITrainInfo::SpeedText);
  c.Field("TrainInfoText", &GUITrainInfo::TrainInfoText);
  c.Field("TrainInfoPanel", &GUITrainInfo::TrainInfoPanel);
  c.Field("NewSpeedText", &GUITrainInfo::NewSpeedText);
  c.Field("NewSpeedMeasure", &GUITrainInfo::NewSpeedMeasure);
  c.Field("NewNameText", &GUITrainInfo::NewNameText);
  c.Field("ForwardColor", &GUITrainInfo::ForwardColor);
  c.Field("BackwardColor", &GUITrainInfo::BackwardColor);
  c.Op("ToggleEngineInfo", &GUITrainInfo::ToggleEngineInfo);
}

}  // namespace larkspur
