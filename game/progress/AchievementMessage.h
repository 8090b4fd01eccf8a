#pragma once
// The achievement pop-up of a level: announces every achievement that is earned and not yet
// reported, for 4 seconds each, and marks it reported. It gives way to the mission help
// message (nothing shows while that is up), and the mission checks wait while it shows.
#include "core/Attributes.h"
#include "core/GameObject.h"
#include "progress/HelpMessage.h"
#include "ui/Text.h"

namespace larkspur {

class AchievementMessage : public lark::Component {
  LARK_CLASS(AchievementMessage)
 public:
  lark::Ref<lark::GameObject> MessageBox;
  lark::Ref<lark::ui::Text> AchievementTitle, AchievementValue, AchievementDescription;
  bool Showing = false;                     // the box is up; the mission controller reads it
  lark::Ref<HelpMessage> MyMissionMessage;  // required: without it nothing is announced

  static constexpr double kShowSeconds = 4.0;

  void Awake() override;
  void Update() override;

 private:
  lark::Routine HideLater();
};

}  // namespace larkspur
