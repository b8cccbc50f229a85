/*
 * Turns press and drag messages into movement. OnPress ties the object to one touch and stores the
 * depth of the drag plane, DragOffset turns that touch's drag events into world offsets, and
 * MoveBy applies them. DragRangeObject shares this path but overrides MoveBy to clamp the position
 * to limits that OnEnable derives from the main camera.
 */
#include "src/mechanisms/DragObject.h"

#include <algorithm>

#include "engine/core/Describe.h"
#include "engine/core/Log.h"
#include "engine/input/UICamera.h"
#include "engine/render/Camera.h"

namespace ft {

void DragObject::Describe(eng::TypeBuilder<DragObject>& t) {
  t.field("_DragScale", &DragObject::_DragScale);
  t.field("_CurrentPos", &DragObject::_CurrentPos);
}
FT_REGISTER_COMPONENT(DragObject)

void DragRangeObject::Describe(eng::TypeBuilder<DragRangeObject>& t) {
  t.field("_Side", &DragRangeObject::_Side);
  t.field("_MoveRange", &DragRangeObject::_MoveRange);
  t.field("_FixCenter", &DragRangeObject::_FixCenter);
  t.field("_CenterPos", &DragRangeObject::_CenterPos);
}
FT_REGISTER_COMPONENT(DragRangeObject)

void DragObject::OnPress(bool down) {
  if (down) {
    // A second finger is ignored until the first one lifts, so touchId keeps naming the finger
    // that holds the object.
    if (pressed) return;
    dragStarted = false;
    pressed = true;
    touchId = eng::UICamera::currentTouchID();
    planeZ = eng::UICamera::lastWorldPosition().z;
  } else if (pressed && touchId == eng::UICamera::currentTouchID()) {
    pressed = false;
  }
}

bool DragObject::DragOffset(eng::Vec3& offset, bool record) {
  if (!pressed || touchId != eng::UICamera::currentTouchID() || !enabled()) return false;
  auto* touch = eng::UICamera::currentTouch();
  if (!touch) return false;
  auto hit = eng::UICamera::ScreenToWorld(touch->position);
  if (!hit) return false;
  eng::Vec3 p{hit->x, hit->y, planeZ};
  if (record) _CurrentPos = p;
  // lastPos may still belong to an earlier press, so the first event gives a zero offset and the
  // object doesn't jump.
  offset = dragStarted ? p - lastPos : eng::Vec3{};
  lastPos = p;
  dragStarted = true;
  if (offset.x != 0 || offset.y != 0) {
    // Scaling happens along the object's own axes. With a _DragScale of {1, 0} and the object
    // turned 90 degrees counter-clockwise, a world offset of (0, 2) is (2, 0) locally, keeps its x
    // and returns as (0, 2), while sideways drags vanish.
    eng::Vec2 local = transform().InverseTransformDirection({offset.x, offset.y});
    eng::Vec2 scaled{local.x * _DragScale.x, local.y * _DragScale.y};
    eng::Vec2 world = transform().TransformDirection(scaled);
    offset = {world.x, world.y, 0};
  }
  return true;
}

void DragObject::MoveBy(eng::Vec3 offset) { transform().Translate(offset); }

void DragObject::OnDrag(eng::Vec2) {
  eng::Vec3 offset;
  if (DragOffset(offset, true)) MoveBy(offset);
}

void DragRangeObject::OnEnable() {
  eng::Camera* cam = eng::Camera::main();
  if (!cam) return;
  if (!cam->orthographic()) eng::Log::Warning("Main camera is not orthographic camera!");
  // orthographicSize is half the view's height, so a size of 5 at an aspect of 1.6 gives a view of
  // 16 by 10.
  float viewWidth = cam->aspect() * cam->orthographicSize * 2;
  float viewHeight = cam->orthographicSize * 2;
  if (_MoveRange.x < viewWidth) {
    xLimits = {_CenterPos.x, _CenterPos.x};
  } else {
    // A range 20 wide in a view of 16 leaves 2 on each side, so a centre of 0 gives limits of -2
    // and 2.
    float half = (_MoveRange.x - viewWidth) * 0.5f;
    if (_Side == 2)
      transform().Translate({-half, 0, 0});
    else if (_Side == 1)
      transform().Translate({half, 0, 0});
    xLimits = {_CenterPos.x - half, _CenterPos.x + half};
  }
  if (viewHeight > _MoveRange.y) {
    yLimits = {_CenterPos.y, _CenterPos.y};
  } else {
    float f = (_MoveRange.y - viewHeight) * 0.5f;
    yLimits = {_CenterPos.y - f, _CenterPos.y + f};
  }
}

void DragRangeObject::OnDrag(eng::Vec2) {
  eng::Vec3 offset;
  // Passing false leaves _CurrentPos untouched by these drags.
  if (DragOffset(offset, false)) MoveBy(offset);
}

void DragRangeObject::MoveBy(eng::Vec3 offset) {
  eng::Vec3 p = transform().position() + offset;
  // The resulting position is clamped, not the offset. Since lastPos follows the finger past the
  // limit, the object moves back as soon as the finger turns round.
  p.x = std::clamp(p.x, xLimits.x, xLimits.y);
  p.y = std::clamp(p.y, yLimits.x, yLimits.y);
  transform().setPosition(p);
}

}  // namespace ft
