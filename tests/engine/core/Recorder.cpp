#include "Recorder.h"

namespace lark::test {

void Recorder::Describe(ClassBuilder<Recorder>& c) {
  c.Field("Label", &Recorder::Label);
  c.Field("Speed", &Recorder::Speed);
  c.Field("Other", &Recorder::Other);
  c.Field("Peer", &Recorder::Peer);
  c.Field("Values", &Recorder::Values);
  c.Op("AddSpeed", &Recorder::AddSpeed);
}
LARK_REGISTER(Recorder)

}  // namespace lark::test
