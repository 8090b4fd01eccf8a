// Everything game/consist registers: cars, their spacing and couplers.
#include "consist/Registration.h"
#include "consist/CarController.h"
#include "consist/CarCoupleStatus.h"
#include "consist/CarInfo.h"
#include "consist/CartSpacer.h"
#include "consist/CoupleController.h"
#include "consist/FlexibleCarSpacer.h"
#include "consist/ShuntingController.h"
#include "consist/ShuntingSetController.h"

namespace larkspur {

void RegisterConsist() {
  LARK_REGISTER(CarInfo);
  LARK_REGISTER(CarController);
  LARK_REGISTER(CartSpacer);
  LARK_REGISTER(FlexibleCarSpacer);
  LARK_REGISTER(CoupleController);
  LARK_REGISTER(CarCoupleStatus);
  LARK_REGISTER(ShuntingController);
  LARK_REGISTER(ShuntingSetController);
}

}  // namespace larkspur
