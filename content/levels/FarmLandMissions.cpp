/*
 * Hands the shared mission builder FarmLand's mission file together with the player's train, the
 * interface's mission boxes and the scene's orbit camera.
 */
#include "levels/FarmLandMissions.h"

#include "camera/BetterMouseOrbit.h"
#include "core/Paths.h"
#include "levels/LevelMissions.h"

namespace larkspur::content {

MissionController& AddFarmLandMissions(lark::Scene& scene, TrainController& player, const DrivingInterface& ui) {
  LevelMissionsParts parts;
  parts.train = &player;
  parts.boxes = ui.missions;
  // Inactive objects are searched too, and the last root that holds an orbit wins.
  for (lark::GameObject* root : scene.roots())
    if (auto* orbit = root->FindInTree<BetterMouseOrbit>(lark::Inactive::Include)) parts.orbitCamera = orbit;
  return AddLevelMissions(scene, lark::AssetPath("missions/FarmLand.json"), parts);
}

}  // namespace larkspur::content
