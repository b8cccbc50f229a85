/*
 * Registers cameras with the render system while they are enabled and converts between world,
 * screen and viewport points. Each conversion builds a fresh View from the current transform and
 * screen size, so nothing is cached and moving the camera needs no update call.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace eng {

void Camera::Describe(TypeBuilder<Camera>& t) {
  t.field("orthographicSize", &Camera::orthographicSize).unit("units").min(1e-4);
  t.field("depth", &Camera::depth);
  t.field("backgroundColor", &Camera::backgroundColor);
  t.field("clearFlags", &Camera::clearFlags);
  t.field("cullingMask", &Camera::cullingMask);
  t.field("aspectOverride", &Camera::aspectOverride);
}
FT_REGISTER_COMPONENT(Camera)

void Camera::OnEnable() { Engine::Get().Service<RenderSystem>().AddCamera(this); }
void Camera::OnDisable() {
  // The lookup may find no render system, in which case there is no list to leave.
  if (auto* rs = Engine::Get().FindService<RenderSystem>()) rs->RemoveCamera(this);
}

Camera* Camera::main() {
  // Searches a copy of the list on each call; the first match in that order wins.
  for (Camera* c : allCameras())
    if (c->object().CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  if (!Engine::Exists()) return {};
  auto* rs = Engine::Get().FindService<RenderSystem>();
  return rs ? rs->cameras() : std::vector<Camera*>{};
}

int Camera::pixelWidth() const { return Engine::Get().screenWidth(); }
int Camera::pixelHeight() const { return Engine::Get().screenHeight(); }

float Camera::aspect() const {
  if (aspectOverride > 0) return aspectOverride;
  return float(pixelWidth()) / float(std::max(1, pixelHeight()));
}

// With orthographicSize 5 on 1600 x 1000 pixels, a unit is 100 pixels and the half extents are 8
// and 5.
View Camera::MakeView(int w, int h) const {
  View v;
  v.camera = const_cast<Camera*>(this);
  v.screenW = w;
  v.screenH = h;
  // Keeps a zero or negative size from dividing by zero below.
  float size = std::max(orthographicSize, 1e-4f);
  v.pixelsPerUnit = float(h) / (2 * size);
  // The smaller scale wins, so the whole overridden width fits. At size 5 and aspect 2 on 1000 x
  // 1000 pixels, the scale falls from 100 to 50.
  if (aspectOverride > 0) v.pixelsPerUnit = std::min(v.pixelsPerUnit, float(w) / (2 * size * aspectOverride));
  Vec3 p = transform().position();
  v.centre = p.xy();
  v.cameraZ = p.z;
  v.rotation = transform().rotation();
  float hw = w * 0.5f / v.pixelsPerUnit, hh = h * 0.5f / v.pixelsPerUnit;
  if (v.rotation != 0) {
    // The box around the rotated view.
    float c = std::fabs(std::cos(v.rotation * kDeg2Rad)), s = std::fabs(std::sin(v.rotation * kDeg2Rad));
    // At 90 degrees c is 0 and s is 1, so the half extents swap.
    float rw = hw * c + hh * s, rh = hw * s + hh * c;
    hw = rw;
    hh = rh;
  }
  v.world.Add(v.centre - Vec2{hw, hh});
  v.world.Add(v.centre + Vec2{hw, hh});
  return v;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  View v = MakeView(pixelWidth(), pixelHeight());
  Vec2 s = v.ToScreen(world.xy());
  return {s.x, s.y, world.z - v.cameraZ};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  View v = MakeView(pixelWidth(), pixelHeight());
  Vec2 w = v.ToWorld(screen.xy());
  return {w.x, w.y, v.cameraZ + screen.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  Vec3 s = WorldToScreenPoint(world);
  // Viewport y runs up and screen y down: the top row, y 0, becomes 1. ViewportToWorldPoint undoes
  // the same flip.
  return {s.x / pixelWidth(), 1 - s.y / pixelHeight(), s.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 vp) const {
  return ScreenToWorldPoint({vp.x * pixelWidth(), (1 - vp.y) * pixelHeight(), vp.z});
}

}  // namespace eng
