#pragma once
// Named analytics events ("Level: FarmLand", "Engine: EMD SD70AC"): each is written to the log
// as one line and sent to the online services once the run has signed in.
#include <string>

namespace larkspur {

class Analytics {
 public:
  static void RecordEvent(const std::string& name);
};

}  // namespace larkspur
