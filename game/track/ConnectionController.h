#pragma once
// The level's track switch: one button that toggles between "straight" (keep to the current
// spline at the next connection) and "curved" (take the branch). Every ConnectionHandler reads
// Straight when its follower reaches a connection. The button is greyed out (DisabledImage)
// while switching would split the train: on a reversed track, or while a moving yard car is
// on another spline than its neighbours or the engine, or lies behind a connection that the
// engine has already passed.
#include <string>
#include <vector>

#include "audio/AudioSource.h"
#include "consist/FlexibleCarSpacer.h"
#include "core/Attributes.h"
#include "spline/SplineFollower.h"
#include "train/TrainController.h"
#include "ui/Button.h"
#include "ui/Image.h"

namespace larkspur {

class ConnectionController : public lark::Component {
  LARK_CLASS(ConnectionController)
  lark::Ref<TrainController> Train;
  std::string TrackStraight = "switch_straight";  // the button's icon while set to straight
  std::string TrackCurved = "switch_curved";      // ... and while set to curved
  lark::Ref<lark::ui::Button> ToggleTrackButton;
  lark::Ref<lark::ui::Button> TrackBackButton;  // shown and hidden with the first
  lark::Ref<lark::ui::Image> DisabledImage;     // drawn over the button while switching is not allowed
  lark::Ref<lark::AudioSource> ChangeTrackSoundSource;
  bool Straight = true;
  std::vector<lark::Ref<FlexibleCarSpacer>> ShuntingCars;  // every yard car under this object
  std::string levelName;
  bool CanSwitch = true;

  // Whether a level has the switch button at all.
  static bool IsSwitchableLevel(const std::string& level);

  void ToggleTrack();
  void ChangeConnection();
  void CaptureController();
  void ShowTrackButton();
  void HideTrackButton();
  bool CanSwitchTrack();
  // The follower's next control point is a connection that the engine has already passed.
  bool BetweenConnection(lark::SplineFollower& follower);
  bool IsDisabledShown() const;

  void Start() override;
  void Update() override;

 private:
  void GatherShuntingCars();
  void SetIcons(const std::string& icon);
  lark::SplineFollower* EngineFollower() const;
};

}  // namespace larkspur
