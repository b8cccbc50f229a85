/*
 * Registers the wheel contact component and exposes its flag by name.
 */
#include "src/driving/BeWheel.h"

#include "engine/core/Describe.h"

namespace ft {

void BeWheel::Describe(eng::TypeBuilder<BeWheel>& t) { t.field("IsStayGround", &BeWheel::IsStayGround); }
FT_REGISTER_COMPONENT(BeWheel)
}  // namespace ft
