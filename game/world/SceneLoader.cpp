#include "world/SceneLoader.h"

#include "core/Log.h"
#include "core/Runtime.h"
#include "foundation/SceneContract.h"
#include "foundation/StoredKeys.h"
#include "store/SettingsStore.h"

namespace larkspur {

void SceneLoader::LoadNextLevel() {
  lark::Log::Info("LoadNextLevel");
  std::string next = lark::SettingsStore::GetString(keys::LevelRequested);
  lark::Log::Info("LevelRequested: " + next);
  auto& rt = lark::Runtime::Get();
  if (next.empty() || !rt.FindSceneEntry(next)) next = "Menu3d";
  Loading = true;
  rt.LoadSceneAsync(next);
}

void SceneLoader::Describe(lark::ClassBuilder<SceneLoader>& c) {
  c.Field("Loading", &SceneLoader::Loading);
  c.Op("LoadNextLevel", &SceneLoader::LoadNextLevel);
}
LARK_REGISTER(SceneLoader)

}  // namespace larkspur
