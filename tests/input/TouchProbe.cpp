#include "tests/input/TouchProbe.h"

namespace ft::test {
FT_REGISTER_COMPONENT(TouchProbe)
}  // namespace ft::test
