#include "world/SceneLoader.h"

#include "core/Log.h"
#include "core/Runtime.h"
#include "foundation/SceneCatalogue.h"
#include "foundation/StoredKeys.h"
#include "input/Input.h"
#include "store/SettingsStore.h"
#include "world/MusicController.h"
#include "world/PauseState.h"

namespace larkspur {

using lark::Log;

lark::Ref<SceneLoader>& SceneLoader::Current() {
  static lark::Ref<SceneLoader> current;
  return current;
}

SceneLoader* SceneLoader::Instance() { return Current().Get(); }

void SceneLoader::Awake() {
  if (Current() && Current().Get() != this) {
    // A copy from a later scene: it goes at the end of this frame and does nothing meanwhile.
    lark::Runtime::Get().Destroy(gameObject());
    return;
  }
  Current() = this;
  try {
    lark::Runtime::Get().KeepAcrossScenes(gameObject());
    if (!MyMusicController) MyMusicController = MusicController::Instance();
    SetLoadingImage();
    sceneListener_ =
        lark::Runtime::Get().sceneChanged.Add(*this, [this](const std::string&, lark::Scene&) { SetLoadingImage(); });
    subscribed_ = true;
  } catch (...) {
    Log::Error(lark::ExceptionMessage(std::current_exception()));
  }
}

void SceneLoader::OnDestroy() {
  if (subscribed_) lark::Runtime::Get().sceneChanged.Remove(sceneListener_);
  if (Current().Get() == this) Current().Reset();
}

void SceneLoader::Update() {
  if (Current().Get() != this) return;
  if (lark::Input::KeyWentDown("escape") && !PauseState::HoldsInput()) LoadMainMenu();
}

bool SceneLoader::isLoading() const { return lark::Runtime::Get().sceneLoadPending(); }

void SceneLoader::SetLoading() {
  if (LoadingImage) LoadingImage->SetActiveFlag(true);
}

void SceneLoader::SetLoadingImage() {
  if (LoadingImage) LoadingImage->SetActiveFlag(false);
}

void SceneLoader::LoadNextLevel() {
  try {
    SetLoading();
    Log::Info("LoadNextLevel");
    if (!MyMusicController) MyMusicController = MusicController::Instance();
    if (MyMusicController) MyMusicController->SetStopMusic();
    if (lark::SettingsStore::HasKey(keys::LevelRequested))
      LevelRequested = lark::SettingsStore::GetString(keys::LevelRequested);
    Log::Info("LevelRequested: " + LevelRequested);
  } catch (...) {
    Log::Error("Error in LoadNextLevel: " + lark::ExceptionMessage(std::current_exception()));
  }
  auto& rt = lark::Runtime::Get();
  const std::string next = LevelRequested.empty() ? std::string(scenes::Menu3d) : LevelRequested;
  if (!rt.FindSceneEntry(next)) {
    Log::Error("Error loading scene: no scene named '" + next + "' in this build");
    rt.QueueSceneLoad(scenes::Menu3d);
    return;
  }
  rt.QueueSceneLoad(next);
}

void SceneLoader::LoadMainMenu() { lark::Runtime::Get().QueueSceneLoad(scenes::Menu3d); }

void SceneLoader::Describe(lark::ClassBuilder<SceneLoader>& c) {
  c.Field("LevelRequested", &SceneLoader::LevelRequested);
  c.Field("LoadingImage", &SceneLoader::LoadingImage);
  c.Field("MyMusicController", &SceneLoader::MyMusicController);
  c.Op("LoadNextLevel", &SceneLoader::LoadNextLevel);
  c.Op("LoadMainMenu", &SceneLoader::LoadMainMenu);
  c.Op("SetLoading", &SceneLoader::SetLoading);
  c.Op("SetLoadingImage", &SceneLoader::SetLoadingImage);
}

}  // namespace larkspur
