#include "levels/ShuntingYardLayout.h"

#include <cmath>

namespace larkspur::content::shuntingyard {

namespace {

constexpr float kStraight = 450.0f;  // half the length of the loop's straights
constexpr float kRadius = 150.0f;    // the loop's end curves
constexpr float kLadderStartX = -300.0f;
constexpr float kLadderStep = 25.0f;  // along X between ladder points
constexpr int kSidings = 6;

glm::vec3 At(float x, float z) { return {x, kRailTop, z}; }

}  // namespace

float Layout::PolylineLength(const std::vector<glm::vec3>& points) {
  float total = 0.0f;
  for (std::size_t i = 1; i < points.size(); ++i) total += glm::distance(points[i - 1], points[i]);
  return total;
}

const Layout& Layout::Get() {
  static const Layout layout;
  return layout;
}

Layout::Layout() {
  // The loop: east along the southern straight, round the eastern end, west along the
  // northern straight, round the western end.
  main.name = "MainSpline";
  main.closed = true;
  for (float x = -kStraight; x < kStraight; x += 50.0f) main.points.push_back(At(x, kRadius));
  for (int k = 0; k < 8; ++k) {
    const float a = glm::radians(90.0f - 22.5f * k);
    main.points.push_back(At(kStraight + kRadius * std::cos(a), kRadius * std::sin(a)));
  }
  for (float x = kStraight; x > -kStraight; x -= 50.0f) main.points.push_back(At(x, -kRadius));
  for (int k = 0; k < 8; ++k) {
    const float a = glm::radians(270.0f - 22.5f * k);
    main.points.push_back(At(-kStraight + kRadius * std::cos(a), kRadius * std::sin(a)));
  }
  for (std::size_t i = 0; i < main.points.size(); ++i) {
    if (std::abs(main.points[i].x - kLadderStartX) < 0.5f && main.points[i].z > 0) ladderOutPoint = static_cast<int>(i);
  }

  // The ladder, one point per siding.
  ladder.name = "Ladder";
  for (int n = 0; n <= kSidings; ++n)
    ladder.points.push_back(At(kLadderStartX + kLadderStep * n, kRadius - kSidingSpacing * n));

  // The sidings: shorter the further north, so the ladder's fan reads from the office.
  for (int n = 1; n <= kSidings; ++n) {
    Line s;
    s.name = "Siding " + std::to_string(n);
    const float z = kRadius - kSidingSpacing * n;
    const float x0 = kLadderStartX + kLadderStep * n;
    const float x1 = 160.0f - 25.0f * n;
    s.points.push_back(At(x0, z));
    for (float x = x0 + 25.0f; x < x1 - 1.0f; x += 50.0f) s.points.push_back(At(x, z));
    s.points.push_back(At(x1, z));
    sidings.push_back(std::move(s));
  }

  // Arrangements of yard cars: three apart on siding 1 before the engine's stop, strings
  // elsewhere. Cars on one siding stand at least 8 m apart so that none couples on its own.
  using K = YardCarKind;
  arrangements.push_back({"Arrangement 1",
                          {{1, 110, K::BoxCar, 0},
                           {1, 150, K::TankCar, 1},
                           {1, 190, K::CoveredHopper, 0},
                           {2, 120, K::Gondola, 0},
                           {2, 160, K::CoalHopper, 1},
                           {3, 80, K::BoxCar, 2},
                           {3, 130, K::BoxCar, 1},
                           {3, 200, K::TankCar, 0},
                           {4, 150, K::CoveredHopper, 1},
                           {5, 90, K::Gondola, 1},
                           {5, 140, K::CoalHopper, 0},
                           {6, 100, K::TankCar, 2}}});
  arrangements.push_back({"Arrangement 2",
                          {{1, 160, K::CoalHopper, 0},
                           {1, 200, K::CoalHopper, 1},
                           {2, 90, K::BoxCar, 1},
                           {2, 130, K::BoxCar, 0},
                           {2, 170, K::TankCar, 1},
                           {4, 100, K::Gondola, 0},
                           {4, 140, K::CoveredHopper, 0},
                           {6, 80, K::TankCar, 0}}});

  // Lamp posts between the main line and siding 1 and beyond the last siding.
  for (float x = -250.0f; x <= 100.0f; x += 70.0f) {
    lamps.push_back({At(x, kRadius - kSidingSpacing * 0.5f) - glm::vec3(0, kRailTop, 0)});
    lamps.push_back({At(x + 35.0f, kRadius - kSidingSpacing * (kSidings + 1.2f)) - glm::vec3(0, kRailTop, 0)});
  }
  office = {-120.0f, 0.0f, kRadius - kSidingSpacing * kSidings - 22.0f};
  officeYaw = 0.0f;
}

}  // namespace larkspur::content::shuntingyard
