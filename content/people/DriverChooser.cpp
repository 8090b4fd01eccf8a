#include "people/DriverChooser.h"

#include "menu/TrainDriverChooser.h"
#include "menu/TrainDriverInfo.h"
#include "people/Drivers.h"
#include "people/PeopleKit.h"
#include "props/SceneKit.h"
#include "ui/Button.h"
#include "ui/UiBuilder.h"

namespace larkspur::content::people {

namespace {
constexpr const char* kDriverChooserObject = "Driver Chooser";

void CallDrivers(lark::ui::Button& b, const char* operation) {
  b.OnClick.calls.push_back({kDriverChooserObject, std::string("TrainDriverChooser.") + operation, {}, false});
}
}  // namespace

TrainDriverChooser& AddDriverChooser(lark::GameObject& world, lark::GameObject& canvas, TrainInfo& info,
                                     const glm::vec3& at, float yaw) {
  namespace ui = lark::ui;
  auto& host = Make(kDriverChooserObject);
  auto& chooser = host.AddComponent<TrainDriverChooser>();
  chooser.TrainInformation = &info;
  auto& stand = Make("Drivers", &world);
  stand.transform.SetPosition(at);
  stand.transform.SetEulerAngles({0.0f, yaw, 0.0f});
  const DriverTypeEnum types[kDriverKinds] = {DriverTypeEnum::Steam, DriverTypeEnum::Freight, DriverTypeEnum::Commuter};
  for (int kind = 0; kind < kDriverKinds; ++kind) {
    auto& list = kind == 0   ? chooser.SteamTrainDrivers
                 : kind == 1 ? chooser.FreightTrainDrivers
                             : chooser.CommuteTrainDrivers;
    for (int position = 0; position < kDriversPerKind; ++position) {
      // The record stays active (it decides its availability when it wakes); the figure is shown by the chooser.
      auto& slot = Make(DriverName(kind, position), &stand);
      auto& figure = Make("Figure", &slot);
      BuildFigure(figure, DriverStyle(DriverFigure(kind, position)), Detail::Detailed);
      AddDriverMachine(figure);
      figure.SetActiveFlag(false);
      auto& driver = slot.AddComponent<TrainDriverInfo>();
      driver.DriverType = types[kind];
      driver.UnlockPlayerPrefKey = DriverUnlockKey(kind, position);
      driver.Driver = &figure;
      driver.DriverAnimator = figure.FindComponent<lark::Animator>();
      list.emplace_back(&driver);
    }
  }

  // Beside the engine, above the start button: previous driver, dance, next driver.
  lark::GameObject& row =
      ui::AddGroup(canvas, "Driver Buttons", {ui::Anchor::Bottom, {-24.0f, -84.0f}, {240.0f, 44.0f}});
  auto& prev =
      ui::AddButton(row, "PrevDriverButton", {ui::Anchor::Left, {0.0f, 0.0f}, {44.0f, 44.0f}}, "", "arrow_left");
  auto& dance = ui::AddButton(row, "DanceButton", {ui::Anchor::Center, {0.0f, 0.0f}, {128.0f, 44.0f}}, "Dance", "star");
  auto& next =
      ui::AddButton(row, "NextDriverButton", {ui::Anchor::Right, {0.0f, 0.0f}, {44.0f, 44.0f}}, "", "arrow_right");
  for (ui::Button* b : {&prev, &next, &dance}) {
    b->Color = ui::palette::PanelLight;
    b->Rounding = 22.0f;
    b->FontSize = 17.0f;
  }
  CallDrivers(prev, "PrevDriver");
  CallDrivers(next, "NextDriver");
  CallDrivers(dance, "Dance");
  chooser.PrevDriverButton = &prev;
  chooser.NextDriverButton = &next;
  return chooser;
}

}  // namespace larkspur::content::people
