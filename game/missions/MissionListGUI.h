#pragma once
// The mission list screen: one button per mission (button i is mission i + 1), pictured as
// completed or not, and the progress "n/35". When the screen starts it counts the completed
// missions and stores the count under "MissionsCompleted", which unlocks the reward engines.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Attributes.h"
#include "core/GameObject.h"
#include "missions/MissionDetailsGUI.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace larkspur {

class MissionListGUI : public lark::Component {
  LARK_CLASS(MissionListGUI)
 public:
  std::string LevelUnlocked, LevelLocked;  // button pictures: completed, not yet completed
  std::vector<lark::Ref<lark::ui::Image>> MissionButtons;
  std::vector<std::string> MissionNames;
  std::vector<std::int32_t> MissionFreight;  // nonzero: mission i + 1 is played with a freight train
  lark::Ref<lark::GameObject> GUIMissionList, GUIMissionDetails;
  lark::Ref<MissionDetailsGUI> MyMissionDetailGUI;
  lark::Ref<lark::ui::Text> MissionProgressText;
  std::int32_t missionsCompleted = 0;

  void StartMission(std::int32_t MissionID);
  void CalncelStartMission();
  std::int32_t GetMissionsCompleted() { return missionsCompleted; }
  // Counts the completed missions, pictures the buttons, writes the progress and the count.
  void CountMissions();

  void Awake() override;
};

}  // namespace larkspur
