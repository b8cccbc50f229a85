#include "src/driving/BeWheel.h"

namespace ft {
FT_REGISTER_COMPONENT(BeWheel)
}  // namespace ft
