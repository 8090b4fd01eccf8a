#pragma once
// What the achievement pop-up needs of the mission help message above it (MissionMessage,
// game/missions, implements it): whether the help box is up, so the pop-up gives way to it.
#include "core/Component.h"

namespace larkspur {

class HelpMessage : public lark::Component {
 public:
  virtual bool IsShowing() const = 0;
};

}  // namespace larkspur
