#pragma once
// A connection: control points of two or more splines that meet at one place. A follower
// reaching one of them may move onto another spline of the connection (see SplineFollower).
//
// A connection is a component on its own scene object. In a scene file it names its points as
// "SplineName/PointName"; the spline part may be an object path ("Track2/MainSpline/CP3").
// A plain spline name is looked for first under the connection's own ancestors, so each
// premade track of a scene may have its own "MainSpline":
//   { "type": "SplineConnection", "fields": { "Points": ["MainSpline/CP3", "Branch/CP0"] } }
// From code: connection.Add(*main.FindPoint("CP3")); connection.Add(branch.Point(0));
//
// A control point belongs to at most one connection. A name that matches no spline or point,
// or a point already taken by another connection, is reported in one error line when the
// scene loads; the rest of the connection still works.
#include <string>
#include <vector>

#include "core/Attributes.h"
#include "core/Component.h"
#include "spline/SplinePoint.h"

namespace lark {

class TrackSpline;

class SplineConnection : public Component {
  LARK_CLASS(SplineConnection)

 public:
  // Adds a point; false (and one error line) if it already belongs to another connection.
  bool Add(SplinePoint& point);
  void Remove(SplinePoint& point);
  void Clear();
  // The member points that still exist, in the order they were added.
  std::vector<Ref<SplinePoint>> controlPoints() const;
  bool Contains(const SplinePoint& point) const;

  // Scene field "Points": ["SplineName/PointName", ...].
  std::vector<std::string> PointsField() const;
  void SetPointsField(std::vector<std::string> names);

  void Awake() override;
  void OnDestroy() override;

  // Resolves the names of every connection whose scene fields are not yet resolved (splines
  // call this as they wake, so a spline is ready only with its scene's connections known).
  static void ResolvePending();

 private:
  void Resolve();
  TrackSpline* FindSpline(const std::string& path) const;
  void Report(const std::string& what) const;

  std::vector<Ref<SplinePoint>> points_;
  std::vector<std::string> names_;
  bool pending_ = false;
  bool awake_ = false;
};

}  // namespace lark
