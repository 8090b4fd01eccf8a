/*
 * Checks the followers below this object each frame and moves a trailing car onto the spline of
 * the car in front. Gather builds the list at the start, after each change of cars and before
 * SplineNames reports. Update is a chain of exclusions, and only a follower that gets through all
 * of them is corrected.
 */
#include "track/ConnectionGovernor.h"

#include "consist/CarController.h"
#include "consist/FlexibleCarSpacer.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "foundation/SceneCatalogue.h"
#include "foundation/SceneContract.h"
#include "spline/SplineConnection.h"

namespace larkspur {

namespace {

// Gives an empty name when the follower or its spline is missing, so callers can compare names
// without null checks.
std::string SplineName(const lark::SplineFollower* f) {
  return f && f->spline() ? f->spline()->gameObject().name : std::string();
}

// The car's spacer says the train's engine runs ahead of it. Yard cars know it as
// `trainInFront`; a car whose spacer has no such field follows a set behind the engine.
bool EngineAhead(FlexibleCarSpacer& car) {
  const lark::ClassInfo* info = car.Class();
  // The field is looked up first, so that it is read only from spacers that have it.
  if (!info || !info->FindField("trainInFront")) return true;
  return lark::ReadFieldAs<bool>(car, "trainInFront");
}

}  // namespace

void ConnectionGovernor::Gather() {
  SplineWalkers.clear();
  for (lark::SplineFollower* f : gameObject().FindAllInTree<lark::SplineFollower>(lark::Inactive::Include)) {
    // A follower on this object itself is left out; only those on objects below it are kept.
    if (&f->gameObject() != &gameObject()) SplineWalkers.emplace_back(f);
  }
}

// Gathers afresh so that the answer matches the current tree, for example "Car1: MainSpline, Car2:
// Branch".
std::string ConnectionGovernor::SplineNames() {
  Gather();
  std::string out;
  for (const auto& f : SplineWalkers) {
    if (!f) continue;
    if (!out.empty()) out += ", ";
    out += f->gameObject().name + ": " + SplineName(f.Get());
  }
  return out;
}

void ConnectionGovernor::Start() {
  if (lark::Scene* scene = gameObject().scene()) LevelName = scene->name();
  Gather();
  CarController::OnChangedCars.Add(*this, [this] { Gather(); });
}

void ConnectionGovernor::Update() {
  if (LevelName == scenes::KidsScene) return;
  lark::Guarded("", [&] {
    for (const auto& walker : SplineWalkers) {
      // Only forward running is corrected. The negated comparison also skips a speed that is not a
      // number.
      if (!walker || !walker->movingForward() || !(walker->speed() > 0)) continue;
      auto* car = walker->gameObject().FindComponent<FlexibleCarSpacer>();
      if (!car || !EngineAhead(*car) || !car->FrontCoupledTo) continue;
      lark::SplineFollower* ahead = car->FrontCoupledTo->Walker();
      const std::string aheadSpline = SplineName(ahead);
      // A car on "MainSpline" behind one on "Branch" goes on to the next test; a car on "Branch"
      // behind one on "MainSpline" is left alone.
      if (!ahead || aheadSpline == SplineName(walker.Get()) || aheadSpline == names::MainSpline) continue;
      lark::TrackSpline* spline = walker->spline();
      lark::SplinePoint* at = spline ? spline->SegmentAt(walker->absolutePosition()) : nullptr;
      lark::SplinePoint* next = at ? spline->NextSegment(*at) : nullptr;
      if (next && next->connection()) continue;  // it changes spline there by itself
      lark::Log::Info(walker->gameObject().name + " Correcting, I am on the wrong spline");
      // The next car back measures itself against this one, so a correction can pass down the set
      // car by car.
      walker->SetSpline(ahead->spline());
    }
  });
}

void ConnectionGovernor::Describe(lark::ClassBuilder<ConnectionGovernor>& c) {
  c.Field("SplineWalkers", &ConnectionGovernor::SplineWalkers);
  c.Field("LevelName", &ConnectionGovernor::LevelName);
  c.Op("SplineNames", &ConnectionGovernor::SplineNames);
}

}  // namespace larkspur
