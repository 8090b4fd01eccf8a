/*
 * Turns the switch setting into a choice for one follower at each connection it reaches. Start
 * subscribes to the follower's control-point notice, OnControlPoint finds the controller and asks
 * StaysOnSpline, and the result goes into the follower's AtConnection. StaysOnSpline and
 * CheckForDivergentConnections are static and depend only on their arguments.
 */
#include "track/ConnectionHandler.h"

#include "core/Log.h"
#include "core/Runtime.h"
#include "foundation/SceneContract.h"
#include "spline/SplineConnection.h"
#include "track/ConnectionController.h"

namespace larkspur {

namespace {

// A follower without a spline counts as being off the main line.
bool OnMainSpline(const lark::SplineFollower& f) {
  return f.spline() && f.spline()->gameObject().name == names::MainSpline;
}

}  // namespace

bool ConnectionHandler::StaysOnSpline(bool straight, lark::SplineFollower& follower, lark::SplinePoint& point) {
  lark::SplineConnection* connection = point.connection();
  if (!connection) return true;
  const bool main = OnMainSpline(follower);
  const bool forward = follower.movingForward();
  for (const auto& p : connection->controlPoints()) {
    if (!p) continue;
    // Where a spline of the connection ends in the way of travel, the way is given: off a
    // branch's end onto the main line, and never from the main line onto a branch's end.
    const bool end = forward ? p->isLast() : p->isFirst();
    // An end overrides the player's setting. Forward on a branch whose last point is in this
    // connection, straight becomes false and the follower moves off; on the main line it becomes
    // true, even with the switch set to curved.
    if (end) straight = main;
  }
  if (straight) return true;
  return CheckForDivergentConnections(follower);
}

bool ConnectionHandler::CheckForDivergentConnections(lark::SplineFollower& follower) {
  // Forward running, and any running on the main line, never blocks a move.
  if (follower.movingForward() || !follower.spline() || OnMainSpline(follower)) return false;
  lark::SplinePoint* at = follower.currentSegment();
  if (!at || !at->connection()) return false;
  const std::string& mine = follower.spline()->gameObject().name;
  for (const auto& p : at->connection()->controlPoints()) {
    // First points are passed over; a later point on the follower's own spline is what makes it
    // stay.
    if (!p || p->isFirst()) continue;
    if (p->spline().gameObject().name == mine) return true;
  }
  return false;
}

void ConnectionHandler::OnControlPoint(lark::SplineFollower& follower, lark::SplinePoint& point) {
  if (!point.connection()) return;
  // Searched for on first need and then kept, so the scene is not searched at each connection.
  if (!MyConnectionController) MyConnectionController = lark::Runtime::Get().FindFirst<ConnectionController>();
  if (!MyConnectionController) {
    if (!warned_) lark::Log::Error("ConnectionHandler on " + gameObject().name + " finds no ConnectionController");
    // The error is logged once per handler. Without a controller the follower's choice is left as
    // it was.
    warned_ = true;
    return;
  }
  // This flag and the choice are both written at each connection, so neither carries over from the
  // one before.
  follower.RefuseDivergingSplines = false;
  follower.AtConnection = StaysOnSpline(MyConnectionController->Straight, follower, point)
                              ? lark::ConnectionChoice::StayOnSpline
                              : lark::ConnectionChoice::MoveToOtherSpline;
}

void ConnectionHandler::Start() {
  if (!MyFollower) MyFollower = gameObject().FindComponent<lark::SplineFollower>();
  if (!MyFollower) return;
  MyFollower->OnControlPointReached.Add(
      *this, [this](lark::SplineFollower& f, lark::SplinePoint& p) { OnControlPoint(f, p); });
}

void ConnectionHandler::Describe(lark::ClassBuilder<ConnectionHandler>& c) {
  c.Field("MyFollower", &ConnectionHandler::MyFollower);
  c.Field("MyConnectionController", &ConnectionHandler::MyConnectionController);
}

}  // namespace larkspur
