/*
 * Registers TouchProbe as a component and describes clickAlways, but not destroyOnPress, as a
 * field.
 */
#include "tests/input/TouchProbe.h"

#include "engine/core/Describe.h"

namespace ft::test {

void TouchProbe::Describe(eng::TypeBuilder<TouchProbe>& t) { t.field("clickAlways", &TouchProbe::clickAlways); }
FT_REGISTER_COMPONENT(TouchProbe)
}  // namespace ft::test
