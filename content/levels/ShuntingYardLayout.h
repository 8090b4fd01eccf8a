#pragma once
// The plan of the level "ShuntingYard": the main loop round the yard, the ladder track that
// leaves its southern straight, the sidings off the ladder with a buffer stop at each end, the
// yard cars of each arrangement, the lamps and the yard office. Pure geometry shared by the
// scene builder and the tests; world units are metres, X east, Z south, Y up.
//
// The main loop runs east along its southern straight. The ladder leaves it heading east and
// a little north; siding n starts on the ladder's n-th point and runs east, parallel to the
// main line, 5 m further north for each n. The player's engine stands on siding 1, facing its
// buffer stop.
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace larkspur::content::shuntingyard {

inline constexpr float kRailTop = 0.25f;         // world Y of the rail tops
inline constexpr float kGroundSize = 2000.0f;    // the flat ground square, centred on the origin
inline constexpr float kSidingSpacing = 5.0f;    // between neighbouring track centres
inline constexpr float kBufferStopReach = 3.0f;  // the stop point stands this far before the track's end
inline constexpr float kYardCarSlot = 16.2f;     // every yard car's length over its couplers plus slack
inline constexpr float kYardCarLength = 16.0f;   // the models' length over couplers

struct Line {
  std::string name;
  bool closed = false;
  std::vector<glm::vec3> points;  // control points (world, rail-top height)
};

enum class YardCarKind { BoxCar, TankCar, CoveredHopper, Gondola, CoalHopper, Count };

struct YardCarSpot {
  int siding = 1;         // the siding it stands on (1..)
  float distance = 0.0f;  // along that siding from its start
  YardCarKind kind = YardCarKind::BoxCar;
  int livery = 0;  // picks a colour of its kind
};

struct Arrangement {
  std::string name;
  std::vector<YardCarSpot> cars;
};

struct Lamp {
  glm::vec3 foot{0};
};

class Layout {
 public:
  static const Layout& Get();

  Line main;                  // "MainSpline"
  Line ladder;                // "Ladder": leaves main point `ladderOutPoint`
  std::vector<Line> sidings;  // "Siding 1".. : siding n starts on ladder point n
  int ladderOutPoint = 0;
  std::vector<Arrangement> arrangements;  // the first is the one the scenario and pictures use
  std::vector<Lamp> lamps;
  glm::vec3 office{0};        // the yard office's footprint centre
  float officeYaw = 0.0f;     // degrees
  float playerStart = 40.0f;  // along "Siding 1"

  // Lengths of the sidings' splines are known only to the built splines; this is the
  // distance of a point along a polyline of control points, close enough for the plan.
  static float PolylineLength(const std::vector<glm::vec3>& points);

 private:
  Layout();
};

}  // namespace larkspur::content::shuntingyard
