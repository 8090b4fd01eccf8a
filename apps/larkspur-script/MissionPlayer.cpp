#include "MissionPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "ScriptRunner.h"
#include "consist/CoupleController.h"
#include "core/Runtime.h"
#include "interface/GUIController.h"
#include "missions/MissionController.h"
#include "missions/WaypointRoute.h"

namespace larkspur::script {

namespace {

constexpr float kCruise = 20.0f;       // world units per second on the open line
constexpr float kCreep = 3.0f;         // the last metres into the stopping waypoint
constexpr float kStanding = 0.1f;      // below this the train stands
constexpr double kCarsPatience = 1.0;  // seconds between two presses of the cars button

}  // namespace

void PlayMission(std::ostream& out, double seconds, const std::function<void()>& frame) {
  auto* controller = lark::Runtime::Get().FindFirst<MissionController>();
  if (!controller || !controller->MissionsEnabled())
    throw ScriptError("mission.play needs a level with missions on (\"MissionOption\" 1)");
  bool begun = false;
  std::string lastText;
  double carsWait = 0.0;
  bool unlocked = false;
  const long long frames = static_cast<long long>(std::llround(seconds / ScriptRunner::kFrameSeconds));
  for (long long f = 0; f < frames; ++f) {
    frame();
    if (controller->currentMission) begun = true;
    if (begun && !controller->currentMission) {
      out << "mission complete\n";
      return;
    }
    if (!controller->currentMission || !controller->MyTrainController || !controller->MissionHelpMessage) continue;
    TrainController& train = *controller->MyTrainController;
    MissionMessage& help = *controller->MissionHelpMessage;
    auto* gui = dynamic_cast<GUIController*>(train.MyGUIController.Get());
    if (!gui || !gui->SpeedSlider) throw ScriptError("mission.play: the train has no speed lever");
    const std::string text = help.MessageText ? help.MessageText->text() : std::string();
    if (help.BoxVisible() && text != lastText) {
      out << "help: " << text << "\n";
      lastText = text;
    }
    carsWait -= ScriptRunner::kFrameSeconds;
    const bool standing = std::abs(train.CurrentSpeed) < kStanding;
    const std::string icon = help.HelpIcon ? help.HelpIcon->Picture : std::string();
    float lever = kCruise;
    if (help.BoxVisible() && !help.ShowingDelayed) {
      if (icon == help.PassengerSprite || icon == help.FreightSprite) {
        lever = 0.0f;
        if (standing && carsWait <= 0.0) {
          out << "player: changes the cars\n";
          gui->ChangeCars();
          carsWait = kCarsPatience;
        }
      } else if (icon == help.OpenDoorSprite) {
        lever = 0.0f;
        if (standing && !train.DoorOpen) {
          out << "player: opens the doors\n";
          train.ToggleDoorOpen();
        }
      } else if (icon == help.DecoupleSprite) {
        auto* couple = train.gameObject().FindComponent<CoupleController>();
        if (couple && !unlocked) {
          out << "player: unlocks the coupler\n";
          if (couple->CoupleLocked) couple->ToggleCouple();  // the couple button
          unlocked = true;
        }
      } else if (icon == help.StopSprite) {
        lever = 0.0f;
      }
    } else if (auto* route = controller->currentMission->gameObject().FindComponent<WaypointRoute>()) {
      if (route->LastWaypointReached) {
        lever = 0.0f;
      } else if (route->nextWP + 1 == static_cast<int>(route->Waypoints.size()) && route->Waypoints.back()) {
        const float d = glm::distance(train.transform().position(), route->Waypoints.back()->transform.position());
        lever = std::clamp(d * 0.08f, kCreep, kCruise);
      }
      if (lever > 0.0f && train.DoorOpen && standing) {
        out << "player: closes the doors\n";
        train.ToggleDoorOpen();
      }
    }
    if (train.DoorOpen && lever > 0.0f) lever = 0.0f;  // never pull away with the doors open
    // The interface hides itself after a while without input; a touch brings it back.
    if (gui->SpeedSlider->value() != lever && !gui->SpeedSlider->UiSetValue(lever)) {
      gui->ShowInterface();
      gui->SpeedSlider->UiSetValue(lever);
    }
  }
  out << "mission not complete after " << seconds << " s\n";
}

}  // namespace larkspur::script
