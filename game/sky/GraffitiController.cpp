#include "sky/GraffitiController.h"

#include <algorithm>

#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Runtime.h"
#include "foundation/RosterRecord.h"
#include "foundation/SceneContract.h"
#include "foundation/StoredKeys.h"
#include "render/DecalProjector.h"
#include "store/SettingsStore.h"

namespace larkspur {

using lark::SettingsStore;

namespace {

constexpr const char* kGraffitiOn = "GraffitiOn";
constexpr const char* kGraffitiIndex = "GraffitiIndex";
constexpr const char* kArtist = "Graffiti Artist";

// The achievement registry sits above this folder: its counter and operations by name. The
// registry is set up (from the store) before the counter moves, and saves it after.
void CountSwitchOn() {
  const lark::ClassInfo* registry = lark::ClassRegistry::Get().Find("AchievementStatus");
  if (!registry) return;
  auto call = [&](const char* op, std::vector<lark::Value> args = {}) {
    if (const lark::StaticOperationInfo* o = registry->FindStaticOperation(op, args.size())) o->call(args);
  };
  const lark::StaticFieldInfo* initiated = registry->FindStatic("Initiated");
  const lark::StaticFieldInfo* count = registry->FindStatic("GraffitiCount");
  if (!count) return;
  if (initiated && !initiated->get().get<bool>()) call("InitiateAchievements");
  const std::int64_t now = count->get().get<std::int64_t>() + 1;
  count->set(lark::Value(now));
  call("SaveAchievements");
  if (now > GraffitiController::kArtistCount) call("EarnAchievements", {lark::Value(kArtist)});
}

}  // namespace

void GraffitiController::Awake() { FindDecals(); }

void GraffitiController::FindDecals() {
  MyDecals.clear();
  // Decals wait hidden on their models, so hidden ones count too.
  for (lark::GameObject* g : lark::Runtime::Get().FindAllTagged(tags::GraffitiDecal)) MyDecals.push_back(g);
  for (lark::DecalProjector* p : lark::Runtime::Get().FindAll<lark::DecalProjector>(lark::Inactive::Include)) {
    lark::Ref<lark::GameObject> g = p->gameObject();
    if (p->gameObject().tag == tags::GraffitiDecal && std::find(MyDecals.begin(), MyDecals.end(), g) == MyDecals.end())
      MyDecals.push_back(g);
  }
}

void GraffitiController::Start() {
  lark::Guarded("Exception in GraffitiController Start: ", [&] {
    if (SettingsStore::HasKey(kGraffitiIndex)) {
      const std::int32_t stored = SettingsStore::GetInt(kGraffitiIndex);
      if (stored >= 0 && stored < static_cast<std::int32_t>(std::max(GraffitiMats.size(), std::size_t{1})))
        GraffitiIndex = stored;
      else
        lark::Log::Error("Error in GraffitiController: stored design " + std::to_string(stored) +
                         " is not one of the " + std::to_string(GraffitiMats.size()) + "; design 0 is shown");
    }
    if (SettingsStore::HasKey(kGraffitiOn)) GraffitiEnabled = SettingsStore::GetInt(kGraffitiOn) == 1;
    RefreshButton();
    ToggleGraffiti(GraffitiEnabled);
  });
}

void GraffitiController::ToggleGraffiti(bool on) {
  GraffitiEnabled = on;
  for (const auto& decal : MyDecals) {
    if (decal) decal->SetActiveFlag(on);
  }
  ApplyDesign();
  if (on) {
    SettingsStore::SetInt(kGraffitiOn, 1);
    CountSwitchOn();
  } else {
    SettingsStore::SetInt(kGraffitiOn, 0);
  }
  RefreshButton();
}

void GraffitiController::ApplyDesign() {
  if (GraffitiIndex < 0 || GraffitiIndex >= static_cast<std::int32_t>(GraffitiMats.size())) return;
  const lark::MaterialPtr& design = GraffitiMats[static_cast<std::size_t>(GraffitiIndex)];
  for (const auto& decal : MyDecals) {
    if (!decal) continue;
    for (lark::DecalProjector* p : decal->FindAllInTree<lark::DecalProjector>(lark::Inactive::Include))
      p->SetMaterial(design);
  }
}

void GraffitiController::RefreshButton() {
  if (!GraffitiButtonSprite || GraffitiIndex < 0 || GraffitiIndex >= static_cast<std::int32_t>(GraffitiSprites.size()))
    return;
  GraffitiButtonSprite->SetPicture(GraffitiSprites[static_cast<std::size_t>(GraffitiIndex)]);
}

void GraffitiController::Step(std::int32_t by) {
  const auto count = static_cast<std::int32_t>(GraffitiMats.size());
  if (count == 0) return;
  GraffitiIndex = ((GraffitiIndex + by) % count + count) % count;
  ApplyDesign();
  RefreshButton();
  SettingsStore::SetInt(kGraffitiIndex, GraffitiIndex);
}

void GraffitiController::NextDecal() { Step(+1); }
void GraffitiController::PrevDecal() { Step(-1); }

void GraffitiController::TrainChanged() {
  FindDecals();
  for (const auto& decal : MyDecals) {
    if (decal) decal->SetActiveFlag(true);
  }
  ToggleGraffiti(GraffitiEnabled);
  if (!GraffitiButton) return;
  bool disabled = false;
  if (MyTrainController) {
    lark::Guarded("Exception in GraffitiController TrainChanged: ", [&] {
      disabled = roster::Record(lark::ReadFieldAs<std::int32_t>(*MyTrainController, "SelectedEngine")).graffitiDisabled;
    });
  }
  GraffitiButton->SetActiveFlag(!disabled);
}

void GraffitiController::Describe(lark::ClassBuilder<GraffitiController>& c) {
  c.Field("MyDecals", &GraffitiController::MyDecals);
  c.Field("GraffitiIndex", &GraffitiController::GraffitiIndex);
  c.Field("GraffitiEnabled", &GraffitiController::GraffitiEnabled);
  c.Field("GraffitiButtonSprite", &GraffitiController::GraffitiButtonSprite);
  c.Field("GraffitiSprites", &GraffitiController::GraffitiSprites);
  c.Field("GraffitiButton", &GraffitiController::GraffitiButton);
  c.Field("MyTrainController", &GraffitiController::MyTrainController);
  c.Op("ToggleGraffiti", static_cast<void (GraffitiController::*)(bool)>(&GraffitiController::ToggleGraffiti));
  c.Op("ToggleGraffiti", static_cast<void (GraffitiController::*)()>(&GraffitiController::ToggleGraffiti));
  c.Op("NextDecal", &GraffitiController::NextDecal);
  c.Op("PrevDecal", &GraffitiController::PrevDecal);
  c.Op("TrainChanged", &GraffitiController::TrainChanged);
}

void CandidateFilter::Awake() {
  auto* projector = gameObject().FindComponent<lark::DecalProjector>();
  if (!projector) return;
  projector->gatheredReceivers.Add(*this, [this](std::vector<lark::Ref<lark::GameObject>>& receivers) {
    std::erase_if(receivers, [this](const lark::Ref<lark::GameObject>& g) {
      return !ExclusiveReceiver || g != ExclusiveReceiver;
    });
  });
}

void CandidateFilter::Describe(lark::ClassBuilder<CandidateFilter>& c) {
  c.Field("ExclusiveReceiver", &CandidateFilter::ExclusiveReceiver);
}

}  // namespace larkspur
