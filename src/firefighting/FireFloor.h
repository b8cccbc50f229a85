#pragma once
// The burning building's floors, counted from the ground; the stage's `NowFloor`.
#include "engine/core/FieldEnum.h"

namespace ft {

enum class FireFloor {
  firsfloor = 0,
  Secondfloor = 1,
  thirdfloor = 2,
  FourthFloor = 3,
  FifthFloor = 4,
  Sixthfloor = 5
};

/// Every truck names its water spawner object so; the stage switches the first active one off.
inline constexpr const char* kWaterSpawnerName = "SpwanWater";

}  // namespace ft

FT_ENUM(ft::FireFloor, {"firsfloor", 0}, {"Secondfloor", 1}, {"thirdfloor", 2}, {"FourthFloor", 3}, {"FifthFloor", 4},
        {"Sixthfloor", 5})
