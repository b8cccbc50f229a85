#include "tests/core/Probe.h"

namespace ft::test {
FT_REGISTER_COMPONENT(Probe)
}
