/*
 * Decides what counts as wide and turns a button's kind or offset into a target position. The
 * placing methods all end in WideScreenPlaces and register the position whatever the present
 * width; OnWideScreen alone tests the width at once.
 */
#include "src/screens/Detection.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "src/screens/WideScreenPlaces.h"

namespace ft {

float Detection::AspectRatio() {
  if (eng::Camera* cam = eng::Camera::main()) return cam->aspect();
  auto& e = eng::Engine::Get();
  // A screen without height gives 0, which counts as not wide and avoids a division by zero.
  return e.screenHeight() > 0 ? float(e.screenWidth()) / float(e.screenHeight()) : 0.f;
}

void Detection::OnWideScreen(const std::function<void()>& action) {
  if (action && IsWideScreen()) action();
}

// On false `x` is left untouched, so the caller must test the result.
bool Detection::WideScreenX(DetectionKind kind, float& x) {
  switch (kind) {
    case DetectionKind::Home: x = 50; return true;
    case DetectionKind::Ad: x = -170; return true;
    case DetectionKind::AdClose: x = -432.3f; return true;
    case DetectionKind::Rate: x = -3.5f; return true;
    case DetectionKind::None: break;
  }
  return false;
}

void Detection::ShiftForWideScreen(eng::Object* obj, DetectionKind kind) {
  float x = 0;
  if (!obj || !WideScreenX(kind, x)) return;
  // y and z are read now, so set them before this call: Home at (0, -20, 0) gets (50, -20, 0).
  eng::Vec3 p = obj->transform().localPosition();
  PlaceOnWideScreen(obj, {x, p.y, p.z});
}

void Detection::PlaceOnWideScreen(eng::Object* obj, eng::Vec3 wideLocal) {
  WideScreenPlaces::Get().Add(obj, wideLocal);
}

void Detection::NudgeOnWideScreen(eng::Object* obj, eng::Vec3 offset) {
  if (obj) PlaceOnWideScreen(obj, obj->transform().localPosition() + offset);
}

}  // namespace ft
