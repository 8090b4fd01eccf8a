#pragma once
// The persistent scene loader: opens the scene the menus asked for, with the loading picture.
#include "core/Attributes.h"

namespace larkspur {

class SceneLoader : public lark::Component {
  LARK_CLASS(SceneLoader)
  bool Loading = false;  // a scene load is under way

  // Loads the scene named by the stored "LevelRequested" ("Menu3d" when absent or unknown).
  void LoadNextLevel();
};

}  // namespace larkspur
