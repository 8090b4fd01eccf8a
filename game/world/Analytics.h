#pragma once
// Named analytics events ("Level: FarmLand", "Engine: EMD SD70AC"). They go to the online
// services once those exist; until then each event is written to the log as one line.
#include <string>

namespace larkspur {

class Analytics {
 public:
  static void RecordEvent(const std::string& name);
};

}  // namespace larkspur
