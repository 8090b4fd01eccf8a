#include "consist/CarCoupleStatus.h"

namespace larkspur {

void CarCoupleStatus::Describe(lark::ClassBuilder<CarCoupleStatus>& c) {
  c.Field("IsCoupled", &CarCoupleStatus::IsCoupled);
}
LARK_REGISTER(CarCoupleStatus)

}  // namespace larkspur
