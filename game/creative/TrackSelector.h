#pragma once
// The track selector screen ("TrackChooser"), before the creative scene: the player steps
// through the premade tracks' pictures, starts the creative scene on the one shown (stored as
// "TrackRequested"), goes back to the menu (also with Escape), or deletes every stored custom
// environment within the cleared ranges (EnvironmentLayout.h).
#include <string>
#include <vector>

#include "core/Attributes.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace larkspur {

class SceneLoader;

class TrackSelector : public lark::Component {
  LARK_CLASS(TrackSelector)

 public:
  int TrackIndex = 0;                         // the track shown
  std::vector<std::string> TrackSprites;      // one picture per premade track, by index
  lark::Ref<lark::ui::Image> PreviewImage;    // shows TrackSprites[TrackIndex]
  std::vector<std::string> TrackNames;        // optional caption per track (localized keys)
  lark::Ref<lark::ui::Text> TrackNameText;    // shows TrackNames[TrackIndex]
  lark::Ref<lark::GameObject> ClearQuestion;  // the delete-all confirmation, when the scene has one
  lark::Ref<SceneLoader> MySceneLoader;

  void NextTrack();
  void PrevTrack();
  void StartCustomizationLevel();
  void BackToMenu();
  void ClearAllEnvironments();
  void DeleteTerrainHeights();
  void ShowClearQuestion();
  void HideClearQuestion();

  void Start() override;
  void Update() override;

 private:
  void ShowTrack();
};

}  // namespace larkspur
