// Everything content/levels registers: the levels' scenes.
#include "ContentRegistration.h"
#include "core/Runtime.h"
#include "levels/FarmLand.h"
#include "levels/ShuntingYard.h"

namespace larkspur::content {

// Hands the runtime each level's scene constant, build index and builder function; the builders
// themselves are not called here.
void RegisterLevels() {
  lark::Runtime::Get().RegisterScene({kFarmLandScene, kFarmLandBuildIndex, "", BuildFarmLand});
  lark::Runtime::Get().RegisterScene({kShuntingYardScene, kShuntingYardBuildIndex, "", BuildShuntingYard});
}

}  // namespace larkspur::content
