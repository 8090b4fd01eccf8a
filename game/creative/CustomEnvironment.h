#pragma once
// The creative mode's controller, on the object tagged "CustomEnvironment" in the scene of that
// name. It holds the premade tracks (main and opposite splines, terrain, track objects), the
// catalogue of placeable items, the three record lists of the placed objects, the state record
// for the share code, the edit/play mode and the interface groups of each mode. Its field names
// are what the other creative components read and write (see game/creative/README.md).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Attributes.h"
#include "core/Template.h"
#include "creative/CurrentState.h"
#include "render/Texture.h"
#include "spline/SplineFollower.h"
#include "spline/TrackSpline.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace larkspur {

class SceneLoader;
class ShareGUI;
class TrainController;

class CustomEnvironment : public lark::Component {
  LARK_CLASS(CustomEnvironment)

 public:
  static constexpr int kUndoSlots = 10;
  static constexpr int kShownMaximum = 300;  // the counter's shown maximum; placing is not limited

  // The catalogue: one template per placeable item, by stored catalogue index.
  std::vector<lark::TemplateRef> EnvironmentItems;
  lark::Ref<lark::GameObject> CurrentItem;  // the carried item
  lark::TemplateRef EmptyItem;              // the blank target (tag "BlankTarget")
  int ItemID = 0;                           // selected catalogue index
  std::vector<std::string> ItemPreview;     // preview picture per catalogue item
  lark::Ref<lark::ui::Image> CurrentItemPreview;
  std::vector<std::string> GroundTextures;              // the ground choices' pictures (only the count is used)
  std::vector<lark::TexturePtr> GroundTerrainTextures;  // put on terrain layer 1, by ground index (set in code)
  int groundTextureIndex = 0;
  std::vector<lark::Ref<lark::GameObject>> CanvasItemsPlay, CanvasItemsEdit, CanvasTerrainEdit;
  lark::Ref<lark::GameObject> StartingItemPos;
  lark::Ref<lark::GameObject> CustomEnvironmentObject;
  lark::Ref<lark::GameObject> EnvironmentParentObject;  // named "ItemContainer"
  std::vector<glm::vec3> PlacedObjectsPosition;
  std::vector<float> PlacedObjectsRotate;
  std::vector<std::int32_t> PlacedObjectsIndex;
  std::array<lark::Ref<lark::GameObject>, kUndoSlots> UndoStack;
  int StackIndex = -1;
  glm::vec3 Target{0.0f};
  bool EditMode = true;
  lark::Ref<lark::ui::Text> ObjectCounter;
  float RotationAngle = 0.0f;
  lark::Ref<TrainController> MyTrain;
  lark::Ref<lark::GameObject> DeleteQuestion;
  std::vector<lark::Ref<lark::TrackSpline>> MainSplines;      // by track index
  std::vector<lark::Ref<lark::TrackSpline>> OppositeSplines;  // by track index; may be shorter
  std::vector<lark::Ref<lark::GameObject>> PremadeTracks;     // by track index
  std::vector<lark::Ref<lark::GameObject>> Terrains;          // by track index
  std::vector<lark::Ref<lark::GameObject>> HideInEdit;
  std::vector<lark::Ref<lark::SplineFollower>> SplineWalkers;
  std::vector<lark::Ref<lark::SplineFollower>> OppositeSplineWalkers;
  lark::Ref<lark::GameObject> OppositeTrain;
  int TrackIndex = 0;
  lark::Ref<lark::GameObject> startingPosition;
  lark::Ref<lark::GameObject> EditButton;
  lark::Ref<lark::GameObject> Loading;
  bool LoadRequested = false;
  bool EditTerrain = false;
  std::vector<lark::Ref<lark::GameObject>> ModifyTrackControllers;  // by track index (ModifyTrack objects)
  lark::Ref<lark::GameObject> TerrainResetHeightQuestion;
  lark::Ref<ShareGUI> MyShareGUI;
  lark::Ref<lark::GameObject> ConfirmExitGUI;
  lark::Ref<SceneLoader> MySceneLoader;

  CurrentState MyState;  // created when the scene starts

  // --- read by the other creative components
  bool AreAnyGUIOpen();
  void GenerateCurrentState();
  // Replaces the environment by the state's record (after ShareGUI accepted a code).
  void LoadFromState(const CurrentState& state);
  // Why the scene cannot take a record that the share code's own checks passed (catalogue
  // size, number of tracks, heightmap size); nothing when it can.
  std::optional<std::string> CheckState(const StateInfo& state) const;
  int TrackCount() const;

  // --- operations bound to controls
  void ToggleEditPlayMode();
  void NextItem();
  void PrevItem();
  void UndoPlacement();
  void ShowDeleteQuestion();
  void HideDeleteQuestion();
  void ClearAll();
  void ChangeTerrain();
  void ShowConfirmExit();
  void HideConfirmExit();
  void RequestSaveAndQuit();
  void BackToMenu();

  // --- the controller's own steps
  void SaveEnvironment(bool switchToPlay);
  void LoadEnvironment();
  void SwitchToEdit();
  void SwitchToPlay();
  void ChangeTrack();
  void ChangeSplineWalkers();
  void ChangeTerrainTexture();
  void UpdateScreenCounter();
  // Makes a placed object from catalogue item k at a position and angle, with its three records
  // and an undo slot. Returns the object (or nothing for an index outside the catalogue).
  lark::GameObject* PlaceItem(std::int32_t k, const glm::vec3& position, float angle);

  void Start() override;
  void Update() override;

 private:
  void PushUndo(lark::GameObject& placed);
  lark::GameObject* ActiveTerrainObject() const;
  bool IsShareWindowOpen();
  bool loadingShown_ = false;
};

}  // namespace larkspur
