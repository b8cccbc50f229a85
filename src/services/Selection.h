#pragma once
// What the child picked on the selection screens: kept in memory for the run only.
#include <string>

namespace ft {

enum class TruckColor { BlueCar = 0, RedCar = 1, OrangeCar = 2, YellowCar = 3, PinkCar = 4, GreenCar = 5 };

/// Scenes are numbered from 1; there is no scene 0.
enum class SceneNumber { Scene1 = 1, Scene2 = 2, Scene3 = 3, Scene4 = 4, Scene5 = 5, Scene6 = 6 };

/// "Blue" ... "Green": used in object names and animator triggers. "" outside the range.
std::string TruckColorName(TruckColor color);

}  // namespace ft

#include "engine/core/FieldEnum.h"

FT_ENUM(ft::TruckColor, {"BlueCar", 0}, {"RedCar", 1}, {"OrangeCar", 2}, {"YellowCar", 3}, {"PinkCar", 4},
        {"GreenCar", 5})
FT_ENUM(ft::SceneNumber, {"Scene1", 1}, {"Scene2", 2}, {"Scene3", 3}, {"Scene4", 4}, {"Scene5", 5}, {"Scene6", 6})
