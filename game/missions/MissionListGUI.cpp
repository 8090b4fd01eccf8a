/*
 * Counts the completed missions from the stored settings and switches the screen between the
 * mission list and the details panel. The count made in Awake goes to the button pictures, the
 * progress text, the stored total and, through GetMissionsCompleted, to MissionRewards. Choosing a
 * mission here only fills and shows the details panel; the request itself is stored when
 * MissionDetailsGUI starts the level.
 */
#include "missions/MissionListGUI.h"

#include "core/Log.h"
#include "foundation/StoredKeys.h"
#include "store/SettingsStore.h"

namespace larkspur {

using lark::SettingsStore;

// The count is made when the scene wakes, so the rewards (Start) read it whatever order the
// two start in.
void MissionListGUI::Awake() { CountMissions(); }

void MissionListGUI::CountMissions() {
  lark::Guarded("Exception in MissionListGUI CountMissions: ", [&] {
    // Counting restarts from zero, so calling this again does not add to the earlier result.
    missionsCompleted = 0;
    for (std::size_t i = 0; i < MissionButtons.size(); ++i) {
      // A mission counts as completed when its key exists, whatever value it holds. Button 0 asks
      // for mission 1's key.
      const bool done = SettingsStore::HasKey(keys::Mission(static_cast<int>(i) + 1));
      if (done) ++missionsCompleted;
      // An empty button entry loses only its picture: its mission is still counted, and it still
      // adds to the total after the slash, which is the length of MissionButtons.
      if (MissionButtons[i]) MissionButtons[i]->SetPicture(done ? LevelUnlocked : LevelLocked);
    }
    if (MissionProgressText)
      MissionProgressText->SetText(std::to_string(missionsCompleted) + "/" + std::to_string(MissionButtons.size()));
    SettingsStore::SetInt(keys::MissionsCompleted, missionsCompleted);
  });
}

void MissionListGUI::StartMission(std::int32_t MissionID) {
  lark::Guarded("Exception in StartMission: ", [&] {
    lark::Log::Info("MissionID:" + std::to_string(MissionID));
    if (GUIMissionDetails) GUIMissionDetails->SetActiveFlag(true);
    if (GUIMissionList) GUIMissionList->SetActiveFlag(false);
    const std::int64_t i = static_cast<std::int64_t>(MissionID) - 1;
    // Names and freight marks are separate lists that may differ in length, so each has its own
    // bounds check. An ID outside them, such as 0 (index -1), gives an empty name and a passenger
    // train.
    const bool known = i >= 0 && i < static_cast<std::int64_t>(MissionNames.size());
    const bool freight = i >= 0 && i < static_cast<std::int64_t>(MissionFreight.size()) &&
                         MissionFreight[static_cast<std::size_t>(i)] != 0;
    MyMissionDetailGUI->SetMissionDetails(MissionID, known ? MissionNames[static_cast<std::size_t>(i)] : std::string(),
                                          freight);
  });
}

// Going back changes just which of the two objects is active; the details panel keeps its last
// mission until StartMission fills it again.
void MissionListGUI::CalncelStartMission() {
  if (GUIMissionDetails) GUIMissionDetails->SetActiveFlag(false);
  if (GUIMissionList) GUIMissionList->SetActiveFlag(true);
}

void MissionListGUI::Describe(lark::ClassBuilder<MissionListGUI>& c) {
  c.Field("LevelUnlocked", &MissionListGUI::LevelUnlocked);
  c.Field("LevelLocked", &MissionListGUI::LevelLocked);
  c.Field("MissionButtons", &MissionListGUI::MissionButtons);
  c.Field("MissionNames", &MissionListGUI::MissionNames);
  c.Field("MissionFreight", &MissionListGUI::MissionFreight);
  c.Field("GUIMissionList", &MissionListGUI::GUIMissionList);
  c.Field("GUIMissionDetails", &MissionListGUI::GUIMissionDetails);
  c.Field("MyMissionDetailGUI", &MissionListGUI::MyMissionDetailGUI);
  c.Field("MissionProgressText", &MissionListGUI::MissionProgressText);
  c.Field("missionsCompleted", &MissionListGUI::missionsCompleted);
  c.Op("StartMission", &MissionListGUI::StartMission);
  c.Op("CalncelStartMission", &MissionListGUI::CalncelStartMission);
  c.Op("GetMissionsCompleted", &MissionListGUI::GetMissionsCompleted);
}

}  // namespace larkspur
