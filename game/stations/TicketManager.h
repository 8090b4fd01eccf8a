#pragma once
// The ticket on the loading picture: today's date and the journey of the level being loaded.
#include <string>

#include "core/Attributes.h"
#include "core/GameObject.h"
#include "ui/Text.h"

namespace larkspur {

class TicketManager : public lark::Component {
  LARK_CLASS(TicketManager)
 public:
  lark::Ref<lark::ui::Text> FromCity, ToCity, DateText;
  lark::Ref<lark::GameObject> BuilderLoading;  // the creative mode's extra panel
  std::string LevelRequested;

  struct Journey {
    const char* from;
    const char* to;
  };
  // The journey printed for a level.
  static Journey JourneyOf(const std::string& level);
  // A date as the ticket prints it: "25-Dec-2026".
  static std::string TicketDate(const std::tm& t);

  void Update() override;
};

}  // namespace larkspur
