#pragma once
// Stands in for a menu screen that is not built yet: the screen says so, returns to the main
// menu, and, on the screens that lie on the road to a level, lets the player carry on.
#include <string>

#include "core/Attributes.h"
#include "core/Component.h"

namespace larkspur {

class ScreenPlaceholder : public lark::Component {
  LARK_CLASS(ScreenPlaceholder)

 public:
  // The screen "Continue" opens; empty: hand the stored "LevelRequested" to the scene loader.
  std::string NextScene;

  // Back to the main menu (also the Escape key, through the scene loader).
  void BackToMenu();
  // On to the next screen, or to the requested level.
  void Continue();
};

}  // namespace larkspur
