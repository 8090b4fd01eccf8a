#pragma once
// The rate-this-game pop-up of the main menu. The menu asks it at each of its starts
// (`ShowIfDue`); the pop-up decides by itself, from what the store remembers:
//  - it asks on the `MinimumStarts`-th start of the program at the earliest, and not in the
//    first `FirstDays` days after the first start (coming back to the menu from a level
//    within one run of the program is not a new start);
//  - after "Rate" or "No thanks" it never asks again;
//  - after "Later" (or Escape) it waits another `LaterDays` days and `MinimumStarts` starts.
// "Rate" opens the game's page in the browser.
#include <string>

#include "core/Attributes.h"
#include "core/GameObject.h"

namespace larkspur {

class RatePrompt : public lark::Component {
  LARK_CLASS(RatePrompt)
 public:
  lark::Ref<lark::GameObject> Popup;  // the pop-up (its canvas), hidden until shown
  std::string RateAddress;            // the page "Rate" opens (http or https)
  int MinimumStarts = 5;
  int FirstDays = 3;
  int LaterDays = 14;

  // Counts this start of the program (once per run) and shows the pop-up when it is due.
  void ShowIfDue();
  void Rate();   // opens the page; never asks again
  void Later();  // asks again after LaterDays days and MinimumStarts starts
  void Never();  // never asks again
  bool showing() const;

  // A new run of the program begins: the next ShowIfDue counts a start again (the program
  // counts its first menu only; tests begin runs of their own).
  static void NewRun();

  void Awake() override;

 private:
  void Answer(const char* answer);
  static bool& CountedThisRun();
};

}  // namespace larkspur
