/*
 * Looks up the main camera afresh on each call, so no pointer is kept across a camera change.
 */
#include "src/driving/MainCamera.h"

#include "engine/render/Camera.h"

namespace ft::maincamera {

float ScreenX(eng::Vec3 world) {
  auto* cam = eng::Camera::main();
  return cam ? cam->WorldToScreenPoint(world).x : 0;
}

float Aspect() {
  auto* cam = eng::Camera::main();
  return cam ? cam->aspect() : 0;
}

eng::Object* Object() {
  auto* cam = eng::Camera::main();
  return cam ? cam->gameObject() : nullptr;
}

}  // namespace ft::maincamera
