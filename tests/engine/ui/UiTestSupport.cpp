#include "UiTestSupport.h"

namespace uitest {
void UiProbe::Describe(lark::ClassBuilder<UiProbe>& c) {
  c.Op("Clicked", &UiProbe::Clicked);
  c.Op("Speed", &UiProbe::Speed);
  c.Op("Pick", &UiProbe::Pick);
  c.Op("FromDropdown", &UiProbe::FromDropdown);
  c.Op("Named", &UiProbe::Named);
  c.Op("Throw", &UiProbe::Throw);
}
LARK_REGISTER(UiProbe)
}  // namespace uitest
