#pragma once
// How the level's mechanisms recognise the truck and the water: tags, object names, layers.
// The truck templates and the water particles carry exactly these.
namespace ft::recognition {

/// Tag of the truck's body colliders (cab and rear body).
inline constexpr const char* kCarTag = "Car";
/// Tag of the wheel colliders.
inline constexpr const char* kWheelTag = "Wheel";
/// Tag of UI controls that must not steer the truck.
inline constexpr const char* kNextLevelTag = "NextLevel";
/// Object name of the cab, which carries CarMove.
inline constexpr const char* kCarBodyName = "CarBody";
/// Object name of the rear body.
inline constexpr const char* kCarBehindName = "CarBehind";
/// Object name of the front wheel.
inline constexpr const char* kBeWheelName = "BeWheel";
/// Physics layer of the water droplets.
inline constexpr int kWaterLayer = 8;

}  // namespace ft::recognition
