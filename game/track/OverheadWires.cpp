/*
 * Two independent components that follow the train's current engine. The first switches its child
 * objects on and off by pantograph and distance, with a reach that Start shortens for lower
 * performance levels. The second sets the height of its own object from a spline height read once
 * at the start plus offsets. Both leave things as they are while there is no train or engine info.
 */
#include "track/OverheadWires.h"

#include "core/Log.h"
#include "foundation/StoredKeys.h"
#include "store/SettingsStore.h"

namespace larkspur {

void ElectricalWireController::Start() {
  lark::Guarded("Exception in ElectricalWireController: ", [&] {
    // From 200 the reach becomes 100 on "Very Low" or "Low" and about 133 on "Medium" or an empty
    // level; other levels keep 200. The field itself is divided, so a second run would shorten it
    // again.
    const std::string level = lark::SettingsStore::GetString(keys::PerformanceLevel);
    if (level == "Very Low" || level == "Low")
      CullDistance /= 2.0;
    else if (level.empty() || level == "Medium")
      CullDistance /= 1.5;
  });
}

void ElectricalWireController::Update() {
  lark::Guarded("Exception in ElectricalWireController: ", [&] {
    if (!Train) return;
    EngineInfo* info = Train->CurrentEngineInfo();
    if (!info) return;
    const glm::dvec3 train = Train->gameObject().transform.position();
    // Only the children are switched, never this object, whose Update has to keep running to bring
    // them back.
    std::vector<lark::Transform*> wires = gameObject().transform.children();
    for (lark::Transform* wire : wires) {
      bool shown = false;
      // Without a pantograph the wires stay hidden even where IsElectricLines is set; that flag
      // only lifts the distance limit.
      if (info->HasPantograph)
        shown = IsElectricLines || glm::length(glm::dvec3(wire->position()) - train) <= CullDistance;
      if (wire->gameObject().ActiveFlag() != shown) wire->gameObject().SetActiveFlag(shown);
    }
  });
}

void ElectricalWireController::Describe(lark::ClassBuilder<ElectricalWireController>& c) {
  c.Field("Train", &ElectricalWireController::Train);
  c.Field("CullDistance", &ElectricalWireController::CullDistance);
  c.Field("IsElectricLines", &ElectricalWireController::IsElectricLines);
}

void ElectricalWirePositioner::Start() {
  lark::Guarded("Exception in ElectricalWirePositioner: ", [&] {
    // Read once; without a spline at this moment splineY keeps its field value.
    if (Train && Train->SplineWalkerNew && Train->SplineWalkerNew->spline())
      splineY = Train->SplineWalkerNew->spline()->gameObject().transform.position().y;
  });
}

void ElectricalWirePositioner::Update() {
  lark::Guarded("Exception in ElectricalWirePositioner: ", [&] {
    if (!Train) return;
    EngineInfo* info = Train->CurrentEngineInfo();
    if (!info) return;
    glm::vec3 p = gameObject().transform.position();
    // Only Y changes. A spline at 2.0, an engine offset of 5.5 and a level offset of 0.25 put the
    // object at 7.75.
    p.y = splineY + info->ElectricWiresOffset + CurrentLevelOffset;
    gameObject().transform.SetPosition(p);
  });
}

void ElectricalWirePositioner::Describe(lark::ClassBuilder<ElectricalWirePositioner>& c) {
  c.Field("Train", &ElectricalWirePositioner::Train);
  c.Field("splineY", &ElectricalWirePositioner::splineY);
  c.Field("CurrentLevelOffset", &ElectricalWirePositioner::CurrentLevelOffset);
}

}  // namespace larkspur
