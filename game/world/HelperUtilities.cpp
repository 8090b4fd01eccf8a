#include "world/HelperUtilities.h"

#include <algorithm>

#include "foundation/RosterRecord.h"
#include "foundation/SceneCatalogue.h"

namespace larkspur {

const std::vector<std::string> HelperUtilities::MenuScenes = {
    scenes::Achievements, scenes::LevelOptions, scenes::Menu3d,       scenes::Missions,
    scenes::MoreInfo,     scenes::Options,      scenes::TrackChooser, scenes::TrainChooser};

bool HelperUtilities::isMenuScene(const std::string& sceneName) {
  return std::find(MenuScenes.begin(), MenuScenes.end(), sceneName) != MenuScenes.end();
}

bool HelperUtilities::IsTrackSwitchable(const std::string& levelName) {
  static const std::vector<std::string> levels = {
      scenes::FarmLand,        scenes::KidsScene,         scenes::AirportRun, scenes::IndianScene,
      scenes::Desert,          scenes::MountainTrail,     scenes::Metro,      scenes::EnglishCountry,
      scenes::CaliforniaCoast, scenes::CustomEnvironment, scenes::City,       scenes::ShuntingYard,
      scenes::LasVegas,        scenes::PolishLevel,       scenes::Austria,    scenes::SplineSandBox};
  return std::find(levels.begin(), levels.end(), levelName) != levels.end();
}

bool HelperUtilities::isHighQuality(const std::string& level) { return level == "High" || level == "Very High"; }

std::string HelperUtilities::NormalizePerformanceLevel(std::int32_t index) {
  static const char* const names[] = {"Very Low", "Low", "Medium", "High", "Very High"};
  return index >= 0 && index < 5 ? names[index] : "Medium";
}

bool HelperUtilities::CheckUnlockedEngine(std::int32_t missionsCompleted, std::int32_t selectedEngine) {
  return !roster::Record(selectedEngine).LockedFor(missionsCompleted);
}

void HelperUtilities::Describe(lark::ClassBuilder<HelperUtilities>& c) {
  c.StaticOp("isMenuScene", &HelperUtilities::isMenuScene);
  c.StaticOp("IsTrackSwitchable", &HelperUtilities::IsTrackSwitchable);
  c.StaticOp("CheckUnlockedEngine", &HelperUtilities::CheckUnlockedEngine);
  c.StaticOp("isHighQuality", &HelperUtilities::isHighQuality);
  c.StaticOp("NormalizePerformanceLevel", &HelperUtilities::NormalizePerformanceLevel);
}

}  // namespace larkspur
