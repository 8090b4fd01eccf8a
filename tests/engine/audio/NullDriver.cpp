// The audio tests play through OpenAL's null driver unless told otherwise: the device code
// runs, nothing reaches the speakers of the machine running them.
#include <cstdlib>

namespace {
const bool kNullDriver = [] { return ::setenv("ALSOFT_DRIVERS", "null", 0) == 0; }();
}  // namespace
