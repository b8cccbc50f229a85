#pragma once
// The floors of the burning building, bottom to top, as the stage counts them.
#include "engine/core/FieldCodec.h"

namespace ft {

enum class FireFloor { firsfloor = 0, Secondfloor = 1, thirdfloor = 2, FourthFloor = 3, FifthFloor = 4, Sixthfloor = 5 };

}  // namespace ft

FT_ENUM(ft::FireFloor, {"firsfloor", 0}, {"Secondfloor", 1}, {"thirdfloor", 2}, {"FourthFloor", 3},
        {"FifthFloor", 4}, {"Sixthfloor", 5})
