/*
 * Maps a truck colour to its short name with a plain switch.
 */
#include "src/services/Selection.h"

namespace ft {

std::string TruckColorName(TruckColor color) {
  switch (color) {
    case TruckColor::BlueCar: return "Blue";
    case TruckColor::RedCar: return "Red";
    case TruckColor::OrangeCar: return "Orange";
    case TruckColor::YellowCar: return "Yellow";
    case TruckColor::PinkCar: return "Pink";
    case TruckColor::GreenCar: return "Green";
  }
  // Reached only by a number cast to TruckColor that matches no colour, such as 6.
  return "";
}

}  // namespace ft
