#pragma once
// On every follower that passes switches (engine, tender, second engine, each car): decides at
// each connection whether the follower stays on its spline or moves to another one, from the
// switch's setting, the follower's direction and spline, and where the splines begin and end.
#include "core/Attributes.h"
#include "spline/SplineFollower.h"

namespace larkspur {

class ConnectionController;

class ConnectionHandler : public lark::Component {
  LARK_CLASS(ConnectionHandler)
  lark::Ref<lark::SplineFollower> MyFollower;              // the follower on this object when empty
  lark::Ref<ConnectionController> MyConnectionController;  // found by type when empty

  // The decision at a control point reached by the follower (its control-point notice).
  void OnControlPoint(lark::SplineFollower& follower, lark::SplinePoint& point);
  // Whether a follower running backward on a branch would turn onto another part of its own
  // spline at this connection (it then stays).
  static bool CheckForDivergentConnections(lark::SplineFollower& follower);
  // The way the decision comes out: true to stay on the spline.
  static bool StaysOnSpline(bool straight, lark::SplineFollower& follower, lark::SplinePoint& point);

  void Start() override;

 private:
  bool warned_ = false;
};

}  // namespace larkspur
