/*
 * Moves the camera towards its target after the frame's updates, with an offset and an optional
 * box. Awake decides once whether the box applies; if so, its x limits are fitted to the screen's
 * shape then and whenever that shape changes.
 */
#include "src/driving/CameraFollow.h"

#include <algorithm>

#include "engine/core/Describe.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "src/screens/ScreenShape.h"

namespace ft {

void CameraFollow::Describe(eng::TypeBuilder<CameraFollow>& t) {
  t.field("_DefaultResolution", &CameraFollow::_DefaultResolution);
  t.field("_XSmooth", &CameraFollow::_XSmooth);
  t.field("_YSmooth", &CameraFollow::_YSmooth);
  t.field("_MaxXAndY", &CameraFollow::_MaxXAndY);
  t.field("_MinXAndY", &CameraFollow::_MinXAndY);
  t.field("_Target", &CameraFollow::_Target);
  t.field("_XOffset", &CameraFollow::_XOffset);
  t.field("_YOffset", &CameraFollow::_YOffset);
}
FT_REGISTER_COMPONENT(CameraFollow)

void CameraFollow::Awake() {
  clampEnabled = _MaxXAndY != eng::Vec2{} || _MinXAndY != eng::Vec2{};
  if (!clampEnabled) return;
  FitBoxToScreen();
  ScreenShape::Get().changed.Add(this, [this] { FitBoxToScreen(); });
}

void CameraFollow::FitBoxToScreen() {
  auto* cam = GetComponent<eng::Camera>();
  if (!cam) cam = eng::Camera::main();
  if (!cam || _DefaultResolution.y == 0) return;
  // With the 1024 by 768 reference (1.333), a 16:9 screen (1.778) and an orthographic size of 5,
  // widen is about 2.22, and each x limit moves in by that much. A narrower screen gives a
  // negative value and moves them out.
  float widen = (cam->aspect() - _DefaultResolution.x / _DefaultResolution.y) * cam->orthographicSize;
  // Only the change since the last fit: the box's own edges stay as the designer set them.
  _MaxXAndY.x -= widen - widened_;
  _MinXAndY.x += widen - widened_;
  // Remembered so that a second fit at the same shape moves the limits by zero.
  widened_ = widen;
}

void CameraFollow::LateUpdate() {
  if (!_Target) return;
  float t = float(eng::Time::time());
  eng::Vec3 p = transform().position();
  eng::Vec3 target = _Target->transform().position();
  float x = eng::mathf::Lerp(p.x, target.x, t * _XSmooth) + _XOffset;
  float y = eng::mathf::Lerp(p.y, target.y, t * _YSmooth) + _YOffset;
  if (clampEnabled) {
    // The minimum is applied last on both axes, so it wins if the limits have crossed.
    y = std::min(y, _MaxXAndY.y);
    x = std::min(x, _MaxXAndY.x);
    x = std::max(x, _MinXAndY.x);
    y = std::max(y, _MinXAndY.y);
  }
  transform().setPosition({x, y, p.z});
}

}  // namespace ft
