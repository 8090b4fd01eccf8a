/*
 * Runs the custom environment scene: it selects a track, places catalogue objects on it, switches
 * between editing and playing, and saves or imports layouts. TrackIndex ties it together, choosing
 * the terrain, the splines and the stored keys, so it must be settled before ChangeTrack or
 * LoadEnvironment runs. Stored and imported layouts both go through PlaceItem, which keeps the
 * three PlacedObjects lists in step and records each object for undo. SaveEnvironment writes those
 * lists to the settings; GenerateCurrentState copies them into MyState, and LoadFromState rebuilds
 * the scene from such a record. Much of the work sits in lark::Guarded blocks, split so that a
 * failure in one step does not stop the next.
 */
#include "creative/CustomEnvironment.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "audio/Audio.h"
#include "consist/CartSpacer.h"
#include "core/Log.h"
#include "core/Runtime.h"
#include "creative/EnvironmentLayout.h"
#include "creative/ShareGUI.h"
#include "foundation/SceneCatalogue.h"
#include "foundation/SceneContract.h"
#include "foundation/StoredKeys.h"
#include "input/Input.h"
#include "render/Terrain.h"
#include "store/SettingsStore.h"
#include "train/TrainController.h"
#include "world/SceneLoader.h"

namespace larkspur {

using lark::GameObject;
using lark::Log;
using lark::SettingsStore;

namespace {

// Empty references are skipped, so a list may have gaps.
void ShowAll(const std::vector<lark::Ref<GameObject>>& objects, bool shown) {
  for (const auto& o : objects)
    if (o) o->SetActiveFlag(shown);
}

// An empty reference counts as not shown.
bool Shown(const lark::Ref<GameObject>& o) { return o && o->ActiveFlag(); }

}  // namespace

// ------------------------------------------------------------------------------ start and frame

void CustomEnvironment::Start() {
  lark::Guarded("Exception in CustomEnvironment Start: ", [&] {
    Target = glm::vec3(0.0f);
    if (CustomEnvironmentObject) CustomEnvironmentObject->SetActiveFlag(true);
    groundTextureIndex = 0;
    ShowAll(CanvasTerrainEdit, false);
    if (DeleteQuestion) DeleteQuestion->SetActiveFlag(false);
    // The scene opens in edit mode, with sound paused and the play items hidden.
    SwitchToEdit();
    MyState = CurrentState();
    // With no stored request, TrackIndex keeps the value it already has and ChangeTrack is not
    // run.
    if (SettingsStore::HasKey(keys::TrackRequested)) {
      const int requested = SettingsStore::GetInt(keys::TrackRequested);
      // A stored index the scene has no track for opens the first track.
      if (requested >= 0 && requested < TrackCount()) {
        TrackIndex = requested;
      } else {
        Log::Error("CustomEnvironment: there is no track " + std::to_string(requested) + "; opening track 0");
        TrackIndex = 0;
      }
      ChangeTrack();
    }
    // Comes after the track is settled, because the ground texture and the objects are stored per
    // track.
    LoadEnvironment();
    if (SettingsStore::GetInt(keys::NewInterface) == 1 && EditButton) {
      glm::vec3 p = EditButton->transform.localPosition();
      EditButton->transform.SetLocalPosition({p.x, p.y + 30.0f, p.z});
    }
    if (TrackIndex == 3 && MyTrain) MyTrain->StartStopped();
  });
  // Guarded on its own, so the scene loader is still looked for when the set-up above fails. An
  // existing instance is preferred to the tagged one in the scene.
  lark::Guarded("Exception: ", [&] {
    if (SceneLoader* kept = SceneLoader::Instance())
      MySceneLoader = kept;
    else if (GameObject* holder = lark::FindTagged(tags::SceneLoader))
      MySceneLoader = holder->FindComponent<SceneLoader>();
  });
}

void CustomEnvironment::Update() {
  // Escape leaves at once, without saving and without the confirm window.
  if (lark::Input::KeyWentDown("escape")) BackToMenu();
  lark::Guarded("Error in CustomEnvironment frame 2: ", [&] {
    // A mode change takes two frames. The first only shows the Loading object and sets
    // loadingShown_; the second does the work and clears both flags, ready for the next request.
    if (LoadRequested) {
      if (!loadingShown_) {
        // Drawn for one frame before the work starts.
        if (Loading) Loading->SetActiveFlag(true);
        loadingShown_ = true;
      } else {
        // From edit mode the layout is saved, and SaveEnvironment goes on to play mode itself if
        // that worked. From play mode there is nothing to save.
        if (EditMode)
          SaveEnvironment(true);
        else
          SwitchToEdit();
        LoadRequested = false;
        loadingShown_ = false;
      }
    }
    // Leaves only the guarded block. The item picture is kept up to date just while objects are
    // being edited.
    if (EditTerrain || !EditMode || Shown(DeleteQuestion)) return;
    if (CurrentItemPreview && ItemID >= 0 && ItemID < static_cast<int>(ItemPreview.size()))
      CurrentItemPreview->SetPicture(ItemPreview[static_cast<std::size_t>(ItemID)]);
  });
}

// ------------------------------------------------------------------------------ windows

bool CustomEnvironment::IsShareWindowOpen() { return MyShareGUI && MyShareGUI->IsWindowActive(); }

bool CustomEnvironment::AreAnyGUIOpen() {
  return IsShareWindowOpen() || Shown(ConfirmExitGUI) || Shown(DeleteQuestion);
}

void CustomEnvironment::ShowDeleteQuestion() {
  if (DeleteQuestion) DeleteQuestion->SetActiveFlag(true);
}

void CustomEnvironment::HideDeleteQuestion() {
  if (DeleteQuestion) DeleteQuestion->SetActiveFlag(false);
}

// The current item is removed in its own guard, so the window still opens if that fails.
void CustomEnvironment::ShowConfirmExit() {
  lark::Guarded("Error in ShowConfirmExit: ", [&] {
    if (CurrentItem) lark::Runtime::Get().Destroy(*CurrentItem);
  });
  if (ConfirmExitGUI) ConfirmExitGUI->SetActiveFlag(true);
}

void CustomEnvironment::HideConfirmExit() {
  if (ConfirmExitGUI) ConfirmExitGUI->SetActiveFlag(false);
}

// ------------------------------------------------------------------------------ tracks

int CustomEnvironment::TrackCount() const { return static_cast<int>(MainSplines.size()); }

// Gives null both for an index outside the list and for an empty slot, so callers need only one
// test.
GameObject* CustomEnvironment::ActiveTerrainObject() const {
  if (TrackIndex < 0 || TrackIndex >= static_cast<int>(Terrains.size())) return nullptr;
  return Terrains[static_cast<std::size_t>(TrackIndex)].Get();
}

void CustomEnvironment::ChangeTrack() {
  // The first pass hides every other premade track and the step after it shows the chosen one. The
  // lists may be shorter than the number of tracks; an index beyond them is passed over.
  for (std::size_t i = 0; i < PremadeTracks.size(); ++i)
    if (static_cast<int>(i) != TrackIndex && PremadeTracks[i]) PremadeTracks[i]->SetActiveFlag(false);
  // An import may come from another track: the selected one is shown as well.
  if (TrackIndex >= 0 && TrackIndex < static_cast<int>(PremadeTracks.size()) &&
      PremadeTracks[static_cast<std::size_t>(TrackIndex)])
    PremadeTracks[static_cast<std::size_t>(TrackIndex)]->SetActiveFlag(true);
  for (std::size_t i = 0; i < Terrains.size(); ++i)
    if (Terrains[i]) Terrains[i]->SetActiveFlag(static_cast<int>(i) == TrackIndex);
  // Last, so that the walkers move to the new track's splines once its objects are shown.
  ChangeSplineWalkers();
}

// Puts the player's engine, its cars and the other walkers on the main spline of TrackIndex, and
// sets up or hides the opposite traffic.
void CustomEnvironment::ChangeSplineWalkers() {
  lark::Guarded("Error in CustomEnvironment.ChangeSplineWalkers: ", [&] {
    // An index with no spline throws here, before any walker has been moved.
    lark::TrackSpline* main = MainSplines.at(static_cast<std::size_t>(TrackIndex)).Get();
    if (MyTrain) {
      if (MyTrain->SplineWalkerNew) MyTrain->SplineWalkerNew->SetSpline(main);
      if (MyTrain->CurrentCartSpacer)
        for (const auto& car : MyTrain->CurrentCartSpacer->Carts)
          if (car) car->SetSpline(main);
    }
    for (const auto& w : SplineWalkers)
      if (w) w->SetSpline(main);
    // Tracks 2 and 3 run without an opposite train, so the train and its walkers are switched off
    // there.
    const bool opposite = TrackIndex != 2 && TrackIndex != 3;
    if (OppositeTrain) OppositeTrain->SetActiveFlag(opposite);
    for (const auto& w : OppositeSplineWalkers) {
      if (!w) continue;
      w->gameObject().SetActiveFlag(opposite);
      // Where OppositeSplines has no entry for the track, the walker is active but stays on the
      // spline it had.
      if (opposite && TrackIndex < static_cast<int>(OppositeSplines.size()))
        w->SetSpline(OppositeSplines[static_cast<std::size_t>(TrackIndex)].Get());
    }
  });
}

// ------------------------------------------------------------------------------ modes

void CustomEnvironment::ToggleEditPlayMode() { LoadRequested = true; }

void CustomEnvironment::SwitchToEdit() {
  lark::Guarded("Error in SwitchToEdit: ", [&] {
    // Set first, so the mode holds even if a later step throws.
    EditMode = true;
    lark::Audio::PauseAll();
    ShowAll(CanvasItemsPlay, false);
    ShowAll(CanvasItemsEdit, true);
    ShowAll(HideInEdit, false);
    // Applies the chosen ground texture again to the terrain of the current track.
    ChangeTerrainTexture();
    HideConfirmExit();
    if (Loading) Loading->SetActiveFlag(false);
  });
}

void CustomEnvironment::SwitchToPlay() {
  // Play mode cannot start while the share window is open; SaveEnvironment refuses in the same
  // case.
  if (IsShareWindowOpen()) return;
  lark::Guarded("Error in SwitchToPlay: ", [&] {
    lark::Audio::ResumeAll();
    if (CurrentItem) lark::Runtime::Get().Destroy(*CurrentItem);
    ShowAll(CanvasItemsPlay, true);
    ShowAll(CanvasItemsEdit, false);
    ShowAll(HideInEdit, true);
    // Set only after the objects have been switched, so a failure before this leaves the scene in
    // edit mode.
    EditMode = false;
    HideConfirmExit();
    if (Loading) Loading->SetActiveFlag(false);
  });
}

// ------------------------------------------------------------------------------ catalogue

void CustomEnvironment::NextItem() {
  if (IsShareWindowOpen() || EnvironmentItems.empty()) return;
  // Wraps round: with 12 items, 11 is followed by 0. The empty catalogue was ruled out above.
  ItemID = ItemID + 1 >= static_cast<int>(EnvironmentItems.size()) ? 0 : ItemID + 1;
  if (CurrentItem) lark::Runtime::Get().Destroy(*CurrentItem);
  // The choice is stored under a key of its own for each track.
  SettingsStore::SetInt(keys::ItemIndex(TrackIndex), ItemID);
}

void CustomEnvironment::PrevItem() {
  if (IsShareWindowOpen() || EnvironmentItems.empty()) return;
  // Wraps the other way: with 12 items, 0 goes back to 11.
  ItemID = ItemID - 1 < 0 ? static_cast<int>(EnvironmentItems.size()) - 1 : ItemID - 1;
  if (CurrentItem) lark::Runtime::Get().Destroy(*CurrentItem);
  SettingsStore::SetInt(keys::ItemIndex(TrackIndex), ItemID);
}

// Creates one catalogue object and records it. An index outside the catalogue, or an empty slot in
// it, gives null and leaves the lists and the undo stack as they were. The counter is not
// refreshed here; LoadEnvironment and LoadFromState do that once, after their loops.
GameObject* CustomEnvironment::PlaceItem(std::int32_t k, const glm::vec3& position, float angle) {
  if (k < 0 || k >= static_cast<std::int32_t>(EnvironmentItems.size()) ||
      !EnvironmentItems[static_cast<std::size_t>(k)])
    return nullptr;
  const lark::Template& t = *EnvironmentItems[static_cast<std::size_t>(k)];
  GameObject& placed = lark::Runtime::Get().CreateFromTemplate(t, EnvironmentParentObject.Get());
  placed.transform.SetPosition(position);
  // The turn about y has the opposite sign to the stored angle: a record of 90 turns the object by
  // -90. The list keeps the angle as given, so saving and loading again gives the same result.
  placed.transform.Rotate({0.0f, -angle, 0.0f});
  // The three lists grow together. Index i must mean the same object in each, because saving and
  // sharing pair them by position.
  PlacedObjectsIndex.push_back(k);
  PlacedObjectsPosition.push_back(position);
  PlacedObjectsRotate.push_back(angle);
  PushUndo(placed);
  return &placed;
}

// StackIndex is the slot of the newest placement, or -1 when there is none.
void CustomEnvironment::PushUndo(GameObject& placed) {
  // When full, the entries move down one slot and the oldest is dropped: with three slots, 1 goes
  // to 0, 2 goes to 1, and the new object takes slot 2. The dropped object stays in the scene but
  // can no longer be undone.
  if (StackIndex + 1 > kUndoSlots - 1) {
    for (int i = 0; i + 1 < kUndoSlots; ++i)
      UndoStack[static_cast<std::size_t>(i)] = UndoStack[static_cast<std::size_t>(i + 1)];
    StackIndex = kUndoSlots - 1;
  } else {
    ++StackIndex;
  }
  UndoStack[static_cast<std::size_t>(StackIndex)] = &placed;
}

// Takes back the newest placement. Its entries are the last in each list, so popping the backs
// removes the right ones; anything that adds to the lists in another order would break this.
void CustomEnvironment::UndoPlacement() {
  lark::Guarded("Exception in UndoPlacement: ", [&] {
    // Nothing happens with an empty stack, or when the slot's reference is empty.
    if (StackIndex < 0 || !UndoStack[static_cast<std::size_t>(StackIndex)]) return;
    lark::Runtime::Get().Destroy(*UndoStack[static_cast<std::size_t>(StackIndex)]);
    if (!PlacedObjectsIndex.empty()) PlacedObjectsIndex.pop_back();
    if (!PlacedObjectsPosition.empty()) PlacedObjectsPosition.pop_back();
    if (!PlacedObjectsRotate.empty()) PlacedObjectsRotate.pop_back();
    StackIndex = std::max(StackIndex - 1, -1);
  });
}

void CustomEnvironment::ClearAll() {
  lark::Guarded("Exception in ClearAll: ", [&] {
    HideDeleteQuestion();
    PlacedObjectsIndex.clear();
    PlacedObjectsPosition.clear();
    PlacedObjectsRotate.clear();
    // The slots keep their old references, but with the index at -1 none of them is read before a
    // new placement overwrites it.
    StackIndex = -1;
    // Everything under the parent goes except the child named by names::ItemContainer. The stored
    // layout is not touched; it changes at the next SaveEnvironment.
    if (EnvironmentParentObject)
      for (lark::Transform* child : EnvironmentParentObject->transform.children())
        if (child->gameObject().name != names::ItemContainer) lark::Runtime::Get().Destroy(child->gameObject());
    if (ObjectCounter) ObjectCounter->SetText(std::to_string(PlacedObjectsIndex.size()) + "/300");
  });
}

void CustomEnvironment::UpdateScreenCounter() {
  if (!ObjectCounter) return;
  const std::size_t n = PlacedObjectsIndex.size();
  ObjectCounter->SetText(std::to_string(n) + "/" + std::to_string(kShownMaximum));
  // The maximum is only shown, not enforced here or in PlaceItem. The text turns red above it; a
  // count exactly at the maximum is still white.
  ObjectCounter->Color = n > kShownMaximum ? glm::vec4(1.0f, 0.0f, 0.0f, 1.0f) : glm::vec4(1.0f);
}

// ------------------------------------------------------------------------------ ground

void CustomEnvironment::ChangeTerrain() {
  lark::Guarded("Error changing terrain: ", [&] {
    const int count = static_cast<int>(GroundTextures.size());
    if (count == 0) return;
    // Steps through the textures and wraps: with 4 of them, 3 is followed by 0. The count comes
    // from GroundTextures while the texture applied comes from GroundTerrainTextures, so the
    // second list must be at least as long.
    groundTextureIndex = groundTextureIndex + 1 > count - 1 ? 0 : groundTextureIndex + 1;
    ChangeTerrainTexture();
  });
}

void CustomEnvironment::ChangeTerrainTexture() {
  lark::Guarded("Error changing terrain texture: ", [&] {
    Log::Info("groundTextureIndex: " + std::to_string(groundTextureIndex));
    GameObject* ground = ActiveTerrainObject();
    lark::Terrain* terrain = ground ? ground->FindComponent<lark::Terrain>() : nullptr;
    // No terrain on this track, or no textures to choose from, is accepted quietly; a terrain with
    // too few layers is treated as an error and logged.
    if (!terrain || GroundTerrainTextures.empty()) return;
    if (terrain->layers.size() < 2) throw std::runtime_error("the terrain has no second layer");
    terrain->layers[1].texture = GroundTerrainTextures.at(static_cast<std::size_t>(groundTextureIndex));
    // Tells the terrain that its layers were edited directly.
    terrain->MarkLayersChanged();
  });
}

// ------------------------------------------------------------------------------ saving and loading

void CustomEnvironment::GenerateCurrentState() {
  GameObject* ground = ActiveTerrainObject();
  const lark::Terrain* terrain = ground ? ground->FindComponent<lark::Terrain>() : nullptr;
  // Without a terrain the heights are empty and the size is 0, so the record holds no cells.
  // LoadState receives copies of the angle and index lists, and this object's own lists stay
  // intact.
  const std::vector<float> none;
  const std::vector<float>& heights = terrain ? terrain->heights() : none;
  const int res = terrain ? terrain->heightmapResolution() : 0;
  // Track markers join when the track-editing controllers exist.
  MyState.LoadState(PlacedObjectsPosition, PlacedObjectsRotate, PlacedObjectsIndex, {}, TrackIndex, heights, res, res);
}

void CustomEnvironment::SaveEnvironment(bool switchToPlay) {
  if (IsShareWindowOpen()) return;
  const bool saved = lark::Guarded("Error in SaveEnvironment: ", [&] {
    GenerateCurrentState();
    // The old records go first. Otherwise a layout that shrank from 10 objects to 7 could leave
    // earlier ones behind in the store.
    DeleteObjectKeys(TrackIndex, static_cast<int>(EnvironmentItems.size()));
    std::vector<PlacedRecord> records;
    for (std::size_t i = 0; i < PlacedObjectsIndex.size(); ++i)
      records.push_back({PlacedObjectsIndex[i], PlacedObjectsPosition.at(i), PlacedObjectsRotate.at(i)});
    const glm::vec3 start = startingPosition ? startingPosition->transform.position() : glm::vec3(1e30f);
    WriteObjectRecords(TrackIndex, records, start);
    WriteGroundTexture(TrackIndex, groundTextureIndex);
    // The station triggers are looked up again after the layout has been edited.
    if (MyTrain) MyTrain->FindStationTriggers();
  });
  // Play mode starts only when the guarded block above ran through, so a failed save keeps the
  // player in the editor.
  if (saved && switchToPlay) SwitchToPlay();
}

void CustomEnvironment::LoadEnvironment() {
  lark::Guarded("Exception in LoadEnvironment: ", [&] {
    // With no stored texture the current index and the terrain's look are left alone.
    if (auto ground = ReadGroundTexture(TrackIndex)) {
      groundTextureIndex = *ground;
      ChangeTerrainTexture();
    }
  });
  // PlaceItem appends and nothing is cleared here, so the lists should be empty beforehand; a
  // second call would add the stored objects again.
  lark::Guarded("Exception in LoadEnvironment: ", [&] {
    for (const PlacedRecord& r : ReadObjectRecords(TrackIndex, static_cast<int>(EnvironmentItems.size())))
      PlaceItem(r.index, r.position, r.angle);
  });
  UpdateScreenCounter();
  LoadRequested = false;
}

// Checks a decoded record against this scene and gives the reason it does not fit, or nothing when
// it does. It changes nothing, so call it before LoadFromState, which clears the layout first.
// Only upper limits are tested; negative values are already refused when a share code is decoded.
std::optional<std::string> CustomEnvironment::CheckState(const StateInfo& state) const {
  // Tracks and objects are counted from 1 in the messages: TrackIndex 8 in a scene with 4 tracks
  // reads "it is made for track 9, and this game has 4 tracks".
  if (state.TrackIndex >= TrackCount())
    return "it is made for track " + std::to_string(state.TrackIndex + 1) + ", and this game has " +
           std::to_string(TrackCount()) + " tracks";
  const int items = static_cast<int>(EnvironmentItems.size());
  if (state.PlacedObjectsIndex)
    for (std::size_t i = 0; i < state.PlacedObjectsIndex->size(); ++i)
      if ((*state.PlacedObjectsIndex)[i] >= items)
        return "object " + std::to_string(i + 1) + " is item " + std::to_string((*state.PlacedObjectsIndex)[i]) +
               ", and the catalogue has " + std::to_string(items) + " items";
  // The terrain of the record's track, not of the one now open, sets the size its cells must fit.
  GameObject* ground = state.TrackIndex >= 0 && state.TrackIndex < static_cast<int>(Terrains.size())
                           ? Terrains[static_cast<std::size_t>(state.TrackIndex)].Get()
                           : nullptr;
  const lark::Terrain* terrain = ground ? ground->FindComponent<lark::Terrain>() : nullptr;
  if (terrain && state.HeightmapData) {
    const int res = terrain->heightmapResolution();
    for (const HeightmapItem& h : *state.HeightmapData)
      if (h.z >= res || h.x >= res)
        return "it paints the cell at row " + std::to_string(h.z) + ", column " + std::to_string(h.x) +
               ", outside the " + std::to_string(res) + " x " + std::to_string(res) + " terrain";
  }
  return std::nullopt;
}

// Replaces the whole layout by the record. The ground texture is not part of a record and stays as
// it is, and nothing is stored until SaveEnvironment runs.
void CustomEnvironment::LoadFromState(const CurrentState& state) {
  const StateInfo& s = state.MyStateInfo;
  ClearAll();
  lark::Guarded("Exception in LoadFromState: ", [&] {
    // Set before ChangeTrack, which reads it to choose the track, the terrain and the splines.
    TrackIndex = s.TrackIndex;
    ChangeTrack();
    if (s.PlacedObjectsIndex)
      for (std::size_t k = 0; k < s.PlacedObjectsIndex->size(); ++k)
        PlaceItem(s.PlacedObjectsIndex->at(k), s.PlacedObjectsPosition.value().at(k).ToVector3(),
                  s.PlacedObjectsRotate.value().at(k));
  });
  lark::Guarded("Exception in LoadFromState: ", [&] {
    GameObject* ground = ActiveTerrainObject();
    if (lark::Terrain* terrain = ground ? ground->FindComponent<lark::Terrain>() : nullptr) {
      const int res = terrain->heightmapResolution();
      // Starts with every cell at the base height, because LoadState leaves such cells out of the
      // record. This also flattens whatever was painted before.
      std::vector<float> heights(static_cast<std::size_t>(res) * static_cast<std::size_t>(res), kBaseTerrainHeight);
      if (s.HeightmapData)
        for (const HeightmapItem& h : *s.HeightmapData)
          heights.at(static_cast<std::size_t>(h.z) * static_cast<std::size_t>(res) + static_cast<std::size_t>(h.x)) =
              h.height;
      terrain->SetAllHeights(std::move(heights));
      terrain->RepaintLayers();
    }
    UpdateScreenCounter();
    ChangeSplineWalkers();
  });
  LoadRequested = false;
}

// ------------------------------------------------------------------------------ leaving

void CustomEnvironment::RequestSaveAndQuit() {
  // Saves without going to play mode. The menu is opened whether or not the save succeeded.
  SaveEnvironment(false);
  BackToMenu();
}

void CustomEnvironment::BackToMenu() {
  // Written before the scene change, since LoadNextLevel is not told where to go.
  SettingsStore::SetString(keys::LevelRequested, scenes::Menu3d);
  // Edit mode pauses all sound, so it is resumed here or the menu could open silent.
  lark::Audio::ResumeAll();
  if (MySceneLoader)
    MySceneLoader->LoadNextLevel();
  else
    lark::Runtime::Get().QueueSceneLoad(scenes::Menu3d);
}

void CustomEnvironment::Describe(lark::ClassBuilder<CustomEnvironment>& c) {
  // The strings are the names these members are registered under, so a renamed member should keep
  // its string unless the users of that name change too.
  c.Field("EnvironmentItems", &CustomEnvironment::EnvironmentItems);
  c.Field("CurrentItem", &CustomEnvironment::CurrentItem);
  c.Field("EmptyItem", &CustomEnvironment::EmptyItem);
  c.Field("ItemID", &CustomEnvironment::ItemID);
  c.Field("ItemPreview", &CustomEnvironment::ItemPreview);
  c.Field("CurrentItemPreview", &CustomEnvironment::CurrentItemPreview);
  c.Field("GroundTextures", &CustomEnvironment::GroundTextures);
  c.Field("groundTextureIndex", &CustomEnvironment::groundTextureIndex);
  c.Field("CanvasItemsPlay", &CustomEnvironment::CanvasItemsPlay);
  c.Field("CanvasItemsEdit", &CustomEnvironment::CanvasItemsEdit);
  c.Field("CanvasTerrainEdit", &CustomEnvironment::CanvasTerrainEdit);
  c.Field("StartingItemPos", &CustomEnvironment::StartingItemPos);
  c.Field("CustomEnvironmentObject", &CustomEnvironment::CustomEnvironmentObject);
  c.Field("EnvironmentParentObject", &CustomEnvironment::EnvironmentParentObject);
  c.Field("PlacedObjectsPosition", &CustomEnvironment::PlacedObjectsPosition);
  c.Field("PlacedObjectsRotate", &CustomEnvironment::PlacedObjectsRotate);
  c.Field("PlacedObjectsIndex", &CustomEnvironment::PlacedObjectsIndex);
  c.Field("StackIndex", &CustomEnvironment::StackIndex);
  c.Field("Target", &CustomEnvironment::Target);
  c.Field("EditMode", &CustomEnvironment::EditMode);
  c.Field("ObjectCounter", &CustomEnvironment::ObjectCounter);
  c.Field("RotationAngle", &CustomEnvironment::RotationAngle);
  c.Field("MyTrain", &CustomEnvironment::MyTrain);
  c.Field("DeleteQuestion", &CustomEnvironment::DeleteQuestion);
  c.Field("MainSplines", &CustomEnvironment::MainSplines);
  c.Field("OppositeSplines", &CustomEnvironment::OppositeSplines);
  c.Field("PremadeTracks", &CustomEnvironment::PremadeTracks);
  c.Field("Terrains", &CustomEnvironment::Terrains);
  c.Field("HideInEdit", &CustomEnvironment::HideInEdit);
  c.Field("SplineWalkers", &CustomEnvironment::SplineWalkers);
  c.Field("OppositeSplineWalkers", &CustomEnvironment::OppositeSplineWalkers);
  c.Field("OppositeTrain", &CustomEnvironment::OppositeTrain);
  c.Field("TrackIndex", &CustomEnvironment::TrackIndex);
  c.Field("startingPosition", &CustomEnvironment::startingPosition);
  c.Field("EditButton", &CustomEnvironment::EditButton);
  c.Field("Loading", &CustomEnvironment::Loading);
  c.Field("LoadRequested", &CustomEnvironment::LoadRequested);
  c.Field("EditTerrain", &CustomEnvironment::EditTerrain);
  c.Field("ModifyTrackControllers", &CustomEnvironment::ModifyTrackControllers);
  c.Field("TerrainResetHeightQuestion", &CustomEnvironment::TerrainResetHeightQuestion);
  c.Field("MyShareGUI", &CustomEnvironment::MyShareGUI);
  c.Field("ConfirmExitGUI", &CustomEnvironment::ConfirmExitGUI);
  c.Field("MySceneLoader", &CustomEnvironment::MySceneLoader);
  // PlaceItem, CheckState and LoadFromState are not registered as operations; C++ code calls them
  // directly.
  c.Op("AreAnyGUIOpen", &CustomEnvironment::AreAnyGUIOpen);
  c.Op("GenerateCurrentState", &CustomEnvironment::GenerateCurrentState);
  c.Op("ToggleEditPlayMode", &CustomEnvironment::ToggleEditPlayMode);
  c.Op("NextItem", &CustomEnvironment::NextItem);
  c.Op("PrevItem", &CustomEnvironment::PrevItem);
  c.Op("UndoPlacement", &CustomEnvironment::UndoPlacement);
  c.Op("ShowDeleteQuestion", &CustomEnvironment::ShowDeleteQuestion);
  c.Op("HideDeleteQuestion", &CustomEnvironment::HideDeleteQuestion);
  c.Op("ClearAll", &CustomEnvironment::ClearAll);
  c.Op("ChangeTerrain", &CustomEnvironment::ChangeTerrain);
  c.Op("ShowConfirmExit", &CustomEnvironment::ShowConfirmExit);
  c.Op("HideConfirmExit", &CustomEnvironment::HideConfirmExit);
  c.Op("RequestSaveAndQuit", &CustomEnvironment::RequestSaveAndQuit);
  c.Op("BackToMenu", &CustomEnvironment::BackToMenu);
  c.Op("SaveEnvironment", &CustomEnvironment::SaveEnvironment);
  c.Op("LoadEnvironment", &CustomEnvironment::LoadEnvironment);
  c.Op("SwitchToEdit", &CustomEnvironment::SwitchToEdit);
  c.Op("SwitchToPlay", &CustomEnvironment::SwitchToPlay);
  c.Op("ChangeTrack", &CustomEnvironment::ChangeTrack);
  c.Op("ChangeSplineWalkers", &CustomEnvironment::ChangeSplineWalkers);
  c.Op("ChangeTerrainTexture", &CustomEnvironment::ChangeTerrainTexture);
  c.Op("UpdateScreenCounter", &CustomEnvironment::UpdateScreenCounter);
}

}  // namespace larkspur
