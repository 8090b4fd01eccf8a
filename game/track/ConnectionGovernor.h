#pragma once
// Repairs cars that ended on a wrong spline: a moving car coupled behind another car that is
// on a branch (not "MainSpline") is put on that car's spline, unless the car is about to reach
// a connection and change spline by itself. Sits on an object whose children are car
// followers; it does nothing in "KidsScene".
#include <string>
#include <vector>

#include "core/Attributes.h"
#include "spline/SplineFollower.h"

namespace larkspur {

class ConnectionGovernor : public lark::Component {
  LARK_CLASS(ConnectionGovernor)
  std::vector<lark::Ref<lark::SplineFollower>> SplineWalkers;  // every follower under this object
  std::string LevelName;

  // "name: spline" for every follower, in tree order (what scripts print).
  std::string SplineNames();

  void Start() override;
  void Update() override;

 private:
  void Gather();
};

}  // namespace larkspur
