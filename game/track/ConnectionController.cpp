/*
 * Keeps the switch setting and works out each frame whether the player may change it. Update
 * recomputes CanSwitch from the train and the yard cars and shows or hides DisabledImage to match;
 * ToggleTrack then takes that image as its lock. The list of yard cars is filled in Start, rebuilt
 * when CarController::OnChangedCars fires, and tried again by Update while it is empty. Changing
 * the setting moves no follower by itself: it only flips Straight and the button icons.
 */
#include "track/ConnectionController.h"

#include <algorithm>
#include <cmath>

#include "consist/CarController.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "foundation/SceneCatalogue.h"
#include "foundation/SceneContract.h"
#include "input/Input.h"
#include "spline/SplineConnection.h"

namespace larkspur {

// Compares the whole scene name, case included. It is static so that RailwayCrane can ask the same
// question without an instance when it brings the switch buttons back.
bool ConnectionController::IsSwitchableLevel(const std::string& level) {
  static const char* const kSwitchable[] = {
      scenes::FarmLand,        scenes::KidsScene,         scenes::AirportRun,    scenes::IndianScene,
      scenes::Desert,          scenes::MountainTrail,     scenes::Metro,         scenes::EnglishCountry,
      scenes::CaliforniaCoast, scenes::CustomEnvironment, scenes::SplineSandBox, scenes::City,
      scenes::ShuntingYard,    scenes::LasVegas,          scenes::PolishLevel,   scenes::Austria};
  return std::any_of(std::begin(kSwitchable), std::end(kSwitchable), [&](const char* s) { return level == s; });
}

// Reads the image's own active flag, which Update sets from CanSwitch. With no image assigned the
// switch never counts as locked.
bool ConnectionController::IsDisabledShown() const { return DisabledImage && DisabledImage->gameObject().ActiveFlag(); }

void ConnectionController::ToggleTrack() {
  // The lock is as fresh as the last Update, since the image changes only there and in Start.
  if (IsDisabledShown()) return;
  ChangeConnection();
  if (ChangeTrackSoundSource) ChangeTrackSoundSource->Play();
}

// Flips the setting without looking at the lock; ToggleTrack is the way in that respects it.
void ConnectionController::ChangeConnection() {
  Straight = !Straight;
  SetIcons(Straight ? TrackStraight : TrackCurved);
}

// Both buttons stand for the same setting and get the same icon. Either may be unset.
void ConnectionController::SetIcons(const std::string& icon) {
  for (auto* b : {&ToggleTrackButton, &TrackBackButton}) {
    if (*b) (*b)->SetIcon(icon);
  }
}

// Toggles once per call while the axis is above 0.5. No earlier reading is remembered, so the
// caller's pace decides how often a held stick flips the switch.
void ConnectionController::CaptureController() {
  if (lark::Input::Axis(axes::Horizontal3) > 0.5f) ToggleTrack();
}

void ConnectionController::ShowTrackButton() {
  for (auto* b : {&ToggleTrackButton, &TrackBackButton}) {
    if (*b) (*b)->gameObject().SetActiveFlag(true);
  }
}

void ConnectionController::HideTrackButton() {
  for (auto* b : {&ToggleTrackButton, &TrackBackButton}) {
    if (*b) (*b)->gameObject().SetActiveFlag(false);
  }
}

void ConnectionController::GatherShuntingCars() {
  ShuntingCars.clear();
  // Inactive cars are listed too, so one that is switched on later needs no new search;
  // CanSwitchTrack skips them while they are off.
  for (FlexibleCarSpacer* s : gameObject().FindAllInTree<FlexibleCarSpacer>(lark::Inactive::Include))
    ShuntingCars.emplace_back(s);
}

// Throws without a train, but may return null when the train has no follower. CanSwitchTrack
// accepts a null, while BetweenConnection throws on it.
lark::SplineFollower* ConnectionController::EngineFollower() const {
  if (!Train) throw lark::MissingReferenceError("ConnectionController has no Train");
  return Train->SplineWalkerNew.Get();
}

// Each active yard car has to pass two tests. A moving car must share its spline with its coupled
// neighbours and the engine: at speed 2 on "Branch" with the engine on "MainSpline" it forbids
// switching. A car running forward must also not be behind a connection that the engine has
// passed.
bool ConnectionController::CanSwitchTrack() {
  bool allowed = true;
  lark::Guarded("Error in CanSwitchTrack: ", [&] {
    // The answer is no until every car has passed, so leaving the block early for whatever reason
    // keeps the switch locked.
    allowed = false;
    lark::SplineFollower* engine = EngineFollower();
    const std::string engineSpline = engine && engine->spline() ? engine->spline()->gameObject().name : "";
    auto splineOf = [](const lark::SplineFollower* f) {
      return f && f->spline() ? f->spline()->gameObject().name : std::string();
    };
    for (const auto& car : ShuntingCars) {
      if (!car || !car->enabled() || !car->gameObject().IsActiveInTree()) continue;
      lark::SplineFollower* walker = car->Walker();
      if (!walker) continue;
      const std::string mine = splineOf(walker);
      // The absolute value makes reversing cars count: -0.3 is moving, while 0.05 is treated as
      // standing.
      const bool moving = std::abs(walker->speed()) > 0.1f;
      for (const auto* other : {&car->BackCoupledTo, &car->FrontCoupledTo}) {
        // An uncoupled end has nothing to compare, so a car with no neighbours skips the spline
        // test altogether.
        if (!*other || !moving) continue;
        if (mine != splineOf((*other)->Walker()) || mine != engineSpline) return;
      }
      // This test has no 0.1 threshold: a car creeping forward at 0.05 is still checked here.
      if (walker->speed() > 0 && BetweenConnection(*walker)) return;
    }
    allowed = true;
  });
  return allowed;
}

// Looks up the control point after the follower's segment and, if it carries a connection,
// compares the engine's position with that connection's point on the follower's spline. With the
// point at distance 120 and the engine at 125 the result is true; with the engine at 115 it is
// false.
bool ConnectionController::BetweenConnection(lark::SplineFollower& follower) {
  bool between = false;
  lark::Guarded("Error in BetweenConnection: ", [&] {
    lark::TrackSpline* spline = follower.spline();
    if (!spline) return;
    lark::SplinePoint* at = spline->SegmentAt(follower.absolutePosition());
    lark::SplinePoint* next = at ? spline->NextSegment(*at) : nullptr;
    // No further point, or one without a connection, means there is nothing ahead to be split by.
    if (!next || !next->connection()) return;
    lark::SplineFollower* engine = EngineFollower();
    if (!engine) throw lark::MissingReferenceError("the train has no engine follower");
    for (const auto& p : next->connection()->controlPoints()) {
      // A connection lists points of several splines, each with its own distance; only the one on
      // the follower's spline, matched by object name, is used.
      if (p && p->spline().gameObject().name == spline->gameObject().name &&
          engine->absolutePosition() > p->distance()) {
        between = true;
        return;
      }
    }
  });
  return between;
}

void ConnectionController::Start() {
  if (DisabledImage) DisabledImage->gameObject().SetActiveFlag(false);
  if (lark::Scene* scene = gameObject().scene()) levelName = scene->name();
  // levelName has to be filled before this test, because it decides whether the buttons stay
  // visible.
  if (!IsSwitchableLevel(levelName)) HideTrackButton();
  GatherShuntingCars();
  // Update searches again only when the list is empty, so a changed set of cars needs this notice
  // to be picked up.
  CarController::OnChangedCars.Add(*this, [this] {
    lark::Guarded("", [&] {
      ShuntingCars = {};
      GatherShuntingCars();
    });
  });
}

void ConnectionController::Update() {
  lark::Guarded("Error in ConnectionController: ", [&] {
    if (!Train) throw lark::MissingReferenceError("ConnectionController has no Train");
    // On a reversed track the answer is no without looking at the cars.
    CanSwitch = Train->ReversedTrack ? false : CanSwitchTrack();
    // This comes after the check, so cars found here first count in the next frame.
    if (ShuntingCars.empty()) GatherShuntingCars();
    if (DisabledImage) DisabledImage->gameObject().SetActiveFlag(!CanSwitch);
  });
}

// Registers the members under string names. Such names can be looked up at run time, as
// ConnectionGovernor does with a car's "trainInFront", so changing one affects whoever uses it.
void ConnectionController::Describe(lark::ClassBuilder<ConnectionController>& c) {
  c.Field("Train", &ConnectionController::Train);
  c.Field("TrackStraight", &ConnectionController::TrackStraight);
  c.Field("TrackCurved", &ConnectionController::TrackCurved);
  c.Field("ToggleTrackButton", &ConnectionController::ToggleTrackButton);
  c.Field("TrackBackButton", &ConnectionController::TrackBackButton);
  c.Field("DisabledImage", &ConnectionController::DisabledImage);
  c.Field("ChangeTrackSoundSource", &ConnectionController::ChangeTrackSoundSource);
  c.Field("Straight", &ConnectionController::Straight);
  c.Field("ShuntingCars", &ConnectionController::ShuntingCars);
  c.Field("levelName", &ConnectionController::levelName);
  c.Field("CanSwitch", &ConnectionController::CanSwitch);
  c.Op("ToggleTrack", &ConnectionController::ToggleTrack);
  c.Op("ChangeConnection", &ConnectionController::ChangeConnection);
  c.Op("CaptureController", &ConnectionController::CaptureController);
  c.Op("ShowTrackButton", &ConnectionController::ShowTrackButton);
  c.Op("HideTrackButton", &ConnectionController::HideTrackButton);
  c.Op("CanSwitchTrack", &ConnectionController::CanSwitchTrack);
}

}  // namespace larkspur
