#include "consist/CoupleController.h"

namespace larkspur {

void CoupleController::Describe(lark::ClassBuilder<CoupleController>& c) {
  c.Field("IsFrontCoupled", &CoupleController::IsFrontCoupled);
  c.Field("IsBackCoupled", &CoupleController::IsBackCoupled);
  c.Field("IsFlexibleCoupled", &CoupleController::IsFlexibleCoupled);
  c.Field("CoupleLocked", &CoupleController::CoupleLocked);
  c.Field("BackCouple", &CoupleController::BackCouple);
}
LARK_REGISTER(CoupleController)

}  // namespace larkspur
