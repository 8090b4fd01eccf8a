#pragma once
// Keeps the cars of one set at their gaps behind the engine. The car controller sets it on
// the train when it spawns a set.
#include "core/Attributes.h"

namespace larkspur {

class TrainController;

class CartSpacer : public lark::Component {
  LARK_CLASS(CartSpacer)
  lark::Ref<TrainController> MyTrainController;  // the train this set runs behind
};

}  // namespace larkspur
