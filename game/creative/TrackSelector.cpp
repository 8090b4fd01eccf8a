#include "creative/TrackSelector.h"

#include "core/Log.h"
#include "core/Runtime.h"
#include "creative/EnvironmentLayout.h"
#include "foundation/SceneCatalogue.h"
#include "foundation/SceneContract.h"
#include "foundation/StoredKeys.h"
#include "input/Input.h"
#include "store/SettingsStore.h"
#include "text/Localization.h"
#include "world/SceneLoader.h"

namespace larkspur {

using lark::Log;
using lark::SettingsStore;

void TrackSelector::Start() {
  lark::Guarded("Exception in TrackSelector Start: ", [&] {
    if (ClearQuestion) ClearQuestion->SetActiveFlag(false);
    if (SceneLoader* kept = SceneLoader::Instance()) {
      MySceneLoader = kept;
    } else if (lark::GameObject* holder = lark::FindTagged(tags::SceneLoader)) {
      MySceneLoader = holder->FindComponent<SceneLoader>();
    }
    ShowTrack();
  });
}

void TrackSelector::Update() {
  if (lark::Input::KeyWentDown("escape")) BackToMenu();
}

void TrackSelector::ShowTrack() {
  const int count = static_cast<int>(TrackSprites.size());
  if (count == 0) return;
  if (TrackIndex < 0 || TrackIndex >= count) TrackIndex = 0;
  if (PreviewImage) PreviewImage->SetPicture(TrackSprites[static_cast<std::size_t>(TrackIndex)]);
  if (TrackNameText && TrackIndex < static_cast<int>(TrackNames.size()))
    TrackNameText->SetText(lark::Localize(TrackNames[static_cast<std::size_t>(TrackIndex)]));
}

void TrackSelector::NextTrack() {
  const int count = static_cast<int>(TrackSprites.size());
  if (count == 0) return;
  TrackIndex = TrackIndex + 1 >= count ? 0 : TrackIndex + 1;
  ShowTrack();
}

void TrackSelector::PrevTrack() {
  const int count = static_cast<int>(TrackSprites.size());
  if (count == 0) return;
  TrackIndex = TrackIndex - 1 < 0 ? count - 1 : TrackIndex - 1;
  ShowTrack();
}

void TrackSelector::StartCustomizationLevel() {
  SettingsStore::SetInt(keys::TrackRequested, TrackIndex);
  if (!MySceneLoader) {
    // Opened without the menu (a test or a script): load the creative scene directly.
    Log::Error("TrackSelector: there is no scene loader; loading " + std::string(scenes::CustomEnvironment));
    lark::Runtime::Get().QueueSceneLoad(scenes::CustomEnvironment);
    return;
  }
  MySceneLoader->LoadNextLevel();
}

void TrackSelector::BackToMenu() { lark::Runtime::Get().QueueSceneLoad(scenes::Menu3d); }

void TrackSelector::ClearAllEnvironments() {
  lark::Guarded("Exception in ClearAllEnvironments: ", [] { ClearAllEnvironmentKeys(); });
  HideClearQuestion();
  Log::Info("All custom environments deleted");
}

void TrackSelector::DeleteTerrainHeights() {
  lark::Guarded("Exception in DeleteTerrainHeights: ", [] { DeleteTerrainHeightKeys(); });
}

void TrackSelector::ShowClearQuestion() {
  if (ClearQuestion) ClearQuestion->SetActiveFlag(true);
}

void TrackSelector::HideClearQuestion() {
  if (ClearQuestion) ClearQuestion->SetActiveFlag(false);
}

void TrackSelector::Describe(lark::ClassBuilder<TrackSelector>& c) {
  c.Field("TrackIndex", &TrackSelector::TrackIndex);
  c.Field("TrackSprites", &TrackSelector::TrackSprites);
  c.Field("PreviewImage", &TrackSelector::PreviewImage);
  c.Field("TrackNames", &TrackSelector::TrackNames);
  c.Field("TrackNameText", &TrackSelector::TrackNameText);
  c.Field("ClearQuestion", &TrackSelector::ClearQuestion);
  c.Field("MySceneLoader", &TrackSelector::MySceneLoader);
  c.Op("NextTrack", &TrackSelector::NextTrack);
  c.Op("PrevTrack", &TrackSelector::PrevTrack);
  c.Op("StartCustomizationLevel", &TrackSelector::StartCustomizationLevel);
  c.Op("BackToMenu", &TrackSelector::BackToMenu);
  c.Op("ClearAllEnvironments", &TrackSelector::ClearAllEnvironments);
  c.Op("DeleteTerrainHeights", &TrackSelector::DeleteTerrainHeights);
  c.Op("ShowClearQuestion", &TrackSelector::ShowClearQuestion);
  c.Op("HideClearQuestion", &TrackSelector::HideClearQuestion);
}

}  // namespace larkspur
