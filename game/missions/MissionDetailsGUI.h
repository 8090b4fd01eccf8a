#pragma once
// The details panel of the mission screen: the chosen mission's number, name, kind of train,
// whether it was completed and a picture of its level. Starting it writes the mission request
// (with the mission's level) and opens the train chooser.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Attributes.h"
#include "core/GameObject.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace larkspur {

class MissionDetailsGUI : public lark::Component {
  LARK_CLASS(MissionDetailsGUI)
 public:
  lark::Ref<lark::ui::Text> MissionIDText, MissionNameText;
  lark::Ref<lark::ui::Image> MissionLevel;
  lark::Ref<lark::ui::Text> MissionCompletion;  // 1 completed, 0 not
  lark::Ref<lark::ui::Text> MissionStock;       // "Freight" or "Passenger"
  lark::Ref<lark::ui::Image> MissionStockImage1, MissionStockImage2;
  std::string FreightStock, PassengerStock;  // the two train pictures
  std::vector<std::string> LevelImages;      // mission i + 1's level picture at i
  std::int32_t CurrentMissionID = 0;
  lark::Ref<lark::GameObject> SimpleLoading;

  void SetMissionDetails(std::int32_t missionID, const std::string& missionName, bool missionFreight);
  void StartLevel();
  void BackToMenu();
};

}  // namespace larkspur
