/*
 * Registers TestGate as a component type, so that content can name it.
 */
#include "tests/game/TestGate.h"

namespace ft::test {
FT_REGISTER_COMPONENT(TestGate)
}
