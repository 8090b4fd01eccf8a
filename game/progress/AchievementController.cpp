/*
 * Draws a window of the shared AchievementStatus list: row r shows the entry at DisplayIndex + r.
 * The page buttons only move DisplayIndex and then call DisplayAchievementList, which redraws the
 * rows and the total. The catalogue has to be built before the first draw, which Start sees to.
 */
#include "progress/AchievementController.h"

#include <string>

#include "core/Log.h"
#include "core/Runtime.h"
#include "foundation/SceneCatalogue.h"
#include "foundation/SceneContract.h"
#include "progress/AchievementStatus.h"

namespace larkspur {

namespace {

std::int32_t AchievementCount() { return static_cast<std::int32_t>(AchievementStatus::AchievementList.size()); }

}  // namespace

void AchievementController::Start() {
  lark::Guarded("Exception in AchievementController Start: ", [&] {
    if (!AchievementStatus::Initiated) AchievementStatus::InitiateAchievements();
    DisplayAchievementList();
  });
}

void AchievementController::DisplayAchievementList() {
  lark::Guarded("Exception in DisplayAchievementList: ", [&] {
    const auto& list = AchievementStatus::AchievementList;
    const auto at = [&](std::size_t row) -> const Achievement* {
      // The sum is taken in 64 bits so that a large DisplayIndex cannot overflow. A position
      // outside the list gives null, and the loops below then blank that row: with 50 entries and
      // a page starting at 48, rows 2 to 5 are empty.
      const std::int64_t i = static_cast<std::int64_t>(DisplayIndex) + static_cast<std::int64_t>(row);
      return i >= 0 && i < static_cast<std::int64_t>(list.size()) ? &list[static_cast<std::size_t>(i)] : nullptr;
    };
    for (std::size_t r = 0; r < AchievementTitles.size(); ++r) {
      const Achievement* a = at(r);
      if (AchievementTitles[r]) AchievementTitles[r]->SetText(a ? a->AchievementTitle : std::string());
    }
    for (std::size_t r = 0; r < AchievementValues.size(); ++r) {
      const Achievement* a = at(r);
      if (AchievementValues[r]) AchievementValues[r]->SetText(a ? std::to_string(a->AchievementValue) : std::string());
    }
    for (std::size_t r = 0; r < AchievementDescriptions.size(); ++r) {
      const Achievement* a = at(r);
      if (AchievementDescriptions[r])
        AchievementDescriptions[r]->SetText(a ? a->AchievementDescription : std::string());
    }
    for (std::size_t r = 0; r < AchievementImage.size(); ++r) {
      if (!AchievementImage[r]) continue;
      const Achievement* a = at(r);
      // A medal is switched off for an empty row, whereas the labels stay active with empty text.
      AchievementImage[r]->gameObject().SetActiveFlag(a != nullptr);
      if (a) AchievementImage[r]->Color = a->Earned ? kEarnedColor : kNotEarnedColor;
    }
    if (TotalAchievementPoints)
      TotalAchievementPoints->SetText(std::to_string(AchievementStatus::CalculateTotalPoints()));
  });
}

void AchievementController::NextPage() {
  DisplayIndex += DisplayMax;
  // The test is > and not >=, so with 54 entries the step from 48 to 54 shows an empty page, and
  // the next step, to 60, returns to 0.
  if (DisplayIndex > AchievementCount()) DisplayIndex = 0;
  DisplayAchievementList();
}

void AchievementController::PrevPage() {
  const std::int32_t count = AchievementCount();
  // From the first page the index first jumps near the end, so the page shown is the last
  // full page but for the wrap's own offset (46..51 with 54 achievements in pages of six).
  if (DisplayIndex == 0 && DisplayMax != 0) DisplayIndex = count + count % DisplayMax - 2;
  DisplayIndex -= DisplayMax;
  // Going back after the wrap need not meet 0 exactly: 46 leads down to 4, then to -2, which
  // becomes 0. A list of 3 also ends here, through 4 and -2.
  if (DisplayIndex < 0) DisplayIndex = 0;
  if (DisplayIndex > count) DisplayIndex = 0;
  DisplayAchievementList();
}

void AchievementController::BackToMenu() {
  // The loader is found by tag and its operation called by name, so this screen needs no include
  // of its class. Without a loader the scene change is still queued.
  lark::Guarded("Exception in AchievementController BackToMenu: ", [&] {
    // The run's scene loader, if there is one, shows its loading picture first.
    if (lark::GameObject* loader = lark::FindTagged(tags::SceneLoader))
      for (lark::Component* c : loader->FindComponents<lark::Component>())
        if (c->TypeName() == "SceneLoader") lark::CallOperation(*c, "SetLoading");
    lark::Runtime::Get().QueueSceneLoad(scenes::Menu3d);
  });
}

void AchievementController::ShowAchievements() {
  // DisplayIndex is kept while the canvas is hidden, so the screen reopens on the page it was left
  // at.
  if (MyCanvas) MyCanvas->SetActiveFlag(true);
  DisplayAchievementList();
}

void AchievementController::HideAchievements() {
  if (MyCanvas) MyCanvas->SetActiveFlag(false);
}

void AchievementController::DeleteAllAchievements() { AchievementStatus::DeleteAllAchievments(); }

void AchievementController::Describe(lark::ClassBuilder<AchievementController>& c) {
  c.Field("AchievementValues", &AchievementController::AchievementValues);
  c.Field("AchievementTitles", &AchievementController::AchievementTitles);
  c.Field("AchievementDescriptions", &AchievementController::AchievementDescriptions);
  c.Field("AchievementImage", &AchievementController::AchievementImage);
  c.Field("TotalAchievementPoints", &AchievementController::TotalAchievementPoints);
  c.Field("DisplayIndex", &AchievementController::DisplayIndex);
  c.Field("DisplayMax", &AchievementController::DisplayMax);
  c.Field("MyCanvas", &AchievementController::MyCanvas);
  c.Op("NextPage", &AchievementController::NextPage);
  c.Op("PrevPage", &AchievementController::PrevPage);
  c.Op("BackToMenu", &AchievementController::BackToMenu);
  c.Op("ShowAchievements", &AchievementController::ShowAchievements);
  c.Op("HideAchievements", &AchievementController::HideAchievements);
  c.Op("DeleteAllAchievements", &AchievementController::DeleteAllAchievements);
  c.Op("DisplayAchievementList", &AchievementController::DisplayAchievementList);
}

}  // namespace larkspur
