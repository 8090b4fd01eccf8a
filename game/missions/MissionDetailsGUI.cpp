/*
 * Fills the mission details panel and turns the player's choice into stored settings for the
 * scenes that follow. MissionListGUI calls SetMissionDetails, which also records the ID in
 * CurrentMissionID; StartLevel later writes that ID out, so the panel has to be filled before a
 * level is started. Both ways out switch on the loading object and queue a scene, the train
 * chooser or the menu.
 */
#include "missions/MissionDetailsGUI.h"

#include "core/Log.h"
#include "core/Runtime.h"
#include "foundation/SceneCatalogue.h"
#include "foundation/StoredKeys.h"
#include "missions/MissionCatalogue.h"
#include "store/SettingsStore.h"

namespace larkspur {

using lark::SettingsStore;

void MissionDetailsGUI::SetMissionDetails(std::int32_t missionID, const std::string& missionName, bool missionFreight) {
  lark::Guarded("Exception in SetMissionDetails: ", [&] {
    if (MissionIDText) MissionIDText->SetText(std::to_string(missionID));
    if (MissionNameText) MissionNameText->SetText(missionName);
    CurrentMissionID = missionID;
    const std::string& stock = missionFreight ? FreightStock : PassengerStock;
    if (MissionStockImage1) MissionStockImage1->SetPicture(stock);
    if (MissionStockImage2) MissionStockImage2->SetPicture(stock);
    if (MissionStock) MissionStock->SetText(missionFreight ? "Freight" : "Passenger");
    if (MissionCompletion) MissionCompletion->SetText(std::to_string(SettingsStore::GetInt(keys::Mission(missionID))));
    // Mission IDs count from 1 and pictures from 0: mission 1 takes LevelImages[0], while ID 0
    // gives -1 and keeps the picture already shown. The subtraction is done in 64 bits so that
    // even the lowest 32-bit ID cannot overflow.
    const std::int64_t image = static_cast<std::int64_t>(missionID) - 1;
    if (MissionLevel && image >= 0 && image < static_cast<std::int64_t>(LevelImages.size()))
      MissionLevel->SetPicture(LevelImages[static_cast<std::size_t>(image)]);
  });
}

void MissionDetailsGUI::StartLevel() {
  lark::Guarded("Exception in StartLevel: ", [&] {
    // MissionOption 1 makes MissionController run missions in the level, and RequestedMissionID
    // says which one. Both are stored before the scene load is queued, so the next scene finds
    // them.
    SettingsStore::SetInt(keys::MissionOption, 1);
    SettingsStore::SetInt(keys::RequestedMissionID, CurrentMissionID);
    // An ID for which SceneOf returns null leaves LevelRequested at its stored value.
    if (const char* scene = missions::SceneOf(CurrentMissionID)) SettingsStore::SetString(keys::LevelRequested, scene);
    if (SimpleLoading) SimpleLoading->SetActiveFlag(true);
    lark::Runtime::Get().QueueSceneLoad(scenes::TrainChooser);
  });
}

// Writes no settings, so a request stored earlier stays as it was.
void MissionDetailsGUI::BackToMenu() {
  if (SimpleLoading) SimpleLoading->SetActiveFlag(true);
  lark::Runtime::Get().QueueSceneLoad(scenes::Menu3d);
}

void MissionDetailsGUI::Describe(lark::ClassBuilder<MissionDetailsGUI>& c) {
  c.Field("MissionIDText", &MissionDetailsGUI::MissionIDText);
  c.Field("MissionNameText", &MissionDetailsGUI::MissionNameText);
  c.Field("MissionLevel", &MissionDetailsGUI::MissionLevel);
  c.Field("MissionCompletion", &MissionDetailsGUI::MissionCompletion);
  c.Field("MissionStock", &MissionDetailsGUI::MissionStock);
  c.Field("MissionStockImage1", &MissionDetailsGUI::MissionStockImage1);
  c.Field("MissionStockImage2", &MissionDetailsGUI::MissionStockImage2);
  c.Field("FreightStock", &MissionDetailsGUI::FreightStock);
  c.Field("PassengerStock", &MissionDetailsGUI::PassengerStock);
  c.Field("LevelImages", &MissionDetailsGUI::LevelImages);
  c.Field("CurrentMissionID", &MissionDetailsGUI::CurrentMissionID);
  c.Field("SimpleLoading", &MissionDetailsGUI::SimpleLoading);
  c.Op("SetMissionDetails", &MissionDetailsGUI::SetMissionDetails);
  c.Op("StartLevel", &MissionDetailsGUI::StartLevel);
  c.Op("BackToMenu", &MissionDetailsGUI::BackToMenu);
}

}  // namespace larkspur
