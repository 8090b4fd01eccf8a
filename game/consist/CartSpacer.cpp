#include "consist/CartSpacer.h"

#include "train/TrainController.h"

namespace larkspur {

void CartSpacer::Describe(lark::ClassBuilder<CartSpacer>& c) { c.Field("MyTrainController", &CartSpacer::MyTrainController); }
LARK_REGISTER(CartSpacer)

}  // namespace larkspur
