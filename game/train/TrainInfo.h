#pragma once
// The train information panel; holds the record of the current engine.
#include "core/Attributes.h"
#include "train/EngineInfo.h"

namespace larkspur {

class TrainInfo : public lark::Component {
  LARK_CLASS(TrainInfo)
  lark::Ref<EngineInfo> CurrentTrainInformation;  // record of the engine now driven
};

}  // namespace larkspur
