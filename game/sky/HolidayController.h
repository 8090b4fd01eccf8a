#pragma once
// Seasonal decoration by the device's local date, decided once when the scene starts: the
// Christmas tree from 1 December to 3 January, the Easter eggs from 26 March to 21 April, the
// pumpkin from 27 to 31 October (first and last days included). Each object is hidden first
// and shown in its season; any of them may be absent.
#include <ctime>
#include <vector>

#include "core/Attributes.h"

namespace larkspur {

// A season of the year from one day to another, both included; it may run over New Year.
struct Season {
  int fromMonth, fromDay, toMonth, toDay;  // months 1..12
  bool Contains(int month, int day) const;
};

namespace seasons {
inline constexpr Season Christmas{12, 1, 1, 3};
inline constexpr Season Easter{3, 26, 4, 21};
inline constexpr Season Halloween{10, 27, 10, 31};
// Whether today (the device's local date) lies in the season.
bool IsToday(const Season& season);
}  // namespace seasons

class HolidayController : public lark::Component {
  LARK_CLASS(HolidayController)
 public:
  lark::Ref<lark::GameObject> ChristmasTree, EasterEggs, Pumpkin;

  void Start() override;
};

// Christmas lights: every light object hidden, then all shown from 1 December to 3 January.
class ChristmasLights : public lark::Component {
  LARK_CLASS(ChristmasLights)
 public:
  std::vector<lark::Ref<lark::GameObject>> Lights;

  void Start() override;
};

}  // namespace larkspur
