#pragma once
// The device's own driving totals: "Score: 1234", distance and crashes as ShowScore writes
// them. It writes nothing while the loading picture (LoadingBackground) is shown.
#include <cstdint>

#include "core/Attributes.h"
#include "core/GameObject.h"
#include "ui/Text.h"

namespace larkspur {

class DeviceScoresPanel : public lark::Component {
  LARK_CLASS(DeviceScoresPanel)
 public:
  std::int32_t Score = 0, Crashes = 0, DistanceTraveled = 0;
  bool Metric = true;
  lark::Ref<lark::GameObject> LoadingBackground;
  lark::Ref<lark::ui::Text> ScoreText, CrashesText, DistanceText;

  void Awake() override;
  void Start() override;
  void OnInterface() override;
};

}  // namespace larkspur
