#pragma once
// Graffiti on the player's engine: the engine model brings its decal objects (tagged
// "GraffitiDecal"); the controller switches them all on or off together and gives them the
// chosen design. The state and the design are kept under "GraffitiOn" (1 shown, 0 hidden) and
// "GraffitiIndex" across scenes and engines. Every switch-on counts towards "Graffiti Artist"
// (the achievement registry's GraffitiCount, reached by name), also the one when a scene
// starts with graffiti on and the one after each engine change.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Attributes.h"
#include "render/Material.h"
#include "ui/Image.h"

namespace larkspur {

class GraffitiController : public lark::Component {
  LARK_CLASS(GraffitiController)
 public:
  std::vector<lark::Ref<lark::GameObject>> MyDecals;  // the current engine's decal objects
  std::vector<lark::MaterialPtr> GraffitiMats;        // the designs (set by the scene's builder)
  std::int32_t GraffitiIndex = 0;
  bool GraffitiEnabled = false;
  lark::Ref<lark::ui::Image> GraffitiButtonSprite;  // optional: shows the design on the button
  std::vector<std::string> GraffitiSprites;         // one button picture per design
  lark::Ref<lark::GameObject> GraffitiButton;       // optional
  lark::Ref<lark::Component> MyTrainController;     // TrainController (SelectedEngine)

  void ToggleGraffiti(bool on);
  void ToggleGraffiti() { ToggleGraffiti(!GraffitiEnabled); }
  void NextDecal();
  void PrevDecal();
  // The train has a new engine model (or the chooser shows another train).
  void TrainChanged();

  // Achievement count above which "Graffiti Artist" is earned.
  static constexpr std::int32_t kArtistCount = 30;

  void Awake() override;
  void Start() override;

 private:
  void FindDecals();
  void ApplyDesign();
  void RefreshButton();
  void Step(std::int32_t by);
};

// Keeps a decal on one surface: when the decal's box projector has gathered what it would
// project onto, everything but `ExclusiveReceiver` is taken out.
class CandidateFilter : public lark::Component {
  LARK_CLASS(CandidateFilter)
 public:
  lark::Ref<lark::GameObject> ExclusiveReceiver;

  void Awake() override;
};

}  // namespace larkspur
