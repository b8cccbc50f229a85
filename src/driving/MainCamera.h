#pragma once
// What the driving code asks of the main camera, kept apart from the physics headers
// (the render and physics modules both declare a Bounds2D).
#include "engine/core/Math.h"

namespace eng {
class Object;
}

namespace ft::maincamera {

/// Screen x (pixels) of a world point; 0 without a main camera.
float ScreenX(eng::Vec3 world);
/// Width / height of the main camera's view; 0 without one.
float Aspect();
/// The main camera's object, or null.
eng::Object* Object();

}  // namespace ft::maincamera
