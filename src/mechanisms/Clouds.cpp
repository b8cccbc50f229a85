/*
 * Drifts clouds sideways in the fixed step, in two independent ways. CloudMove shifts a list of
 * objects and wraps them by local x. CloudSmartMove shifts its own object and compares its world x
 * with the camera's; on leaving the band it goes through PlaceAtEdge, and sometimes through a
 * hidden spell that Reappear ends.
 */
#include "src/mechanisms/Clouds.h"

#include "engine/core/Describe.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "src/core/App.h"
#include "src/core/MgrTool.h"
#include "src/mechanisms/TruckCarry.h"
#include "src/screens/ScreenShape.h"

namespace ft {

void CloudMove::Describe(eng::TypeBuilder<CloudMove>& t) {
  t.field("Clouds", &CloudMove::Clouds);
  t.field("LeftBorder", &CloudMove::LeftBorder);
  t.field("RightBorder", &CloudMove::RightBorder);
}
FT_REGISTER_COMPONENT(CloudMove)

void CloudSmartMove::Describe(eng::TypeBuilder<CloudSmartMove>& t) {
  t.field("_MoveWidth", &CloudSmartMove::_MoveWidth);
  t.field("_MinSpeed", &CloudSmartMove::_MinSpeed);
  t.field("_MaxSpeed", &CloudSmartMove::_MaxSpeed);
}
FT_REGISTER_COMPONENT(CloudSmartMove)

void CloudMove::FixedUpdate() {
  const float step = eng::Time::fixedDeltaTime();
  for (auto& cloud : Clouds) {
    if (!cloud) continue;
    eng::Transform& t = cloud->transform();
    eng::Vec3 p = t.localPosition();
    if (p.x > RightBorder) t.setLocalPosition({LeftBorder, p.y, p.z});
    // The step is added after the wrap, so a wrapped cloud moves on from LeftBorder in the same
    // tick. At a fixed step of 0.02 s this is 0.01 units.
    eng::Vec2 along = t.right() * (0.5f * step);
    t.Translate({along.x, along.y, 0});
  }
}

void CloudSmartMove::Start() {
  speed = eng::Random::Range(_MinSpeed, _MaxSpeed);
  heightOffset = eng::Random::Range(-6.f, 11.f);
  sprite = GetComponent<eng::SpriteRenderer>();
  eng::Camera* cam = eng::Camera::main();
  if (cam) cameraObject = cam->gameObject();
  FitBandToScreen();
  ScreenShape::Get().changed.Add(this, [this] { FitBandToScreen(); });
}

void CloudSmartMove::FitBandToScreen() {
  eng::Camera* cam = eng::Camera::main();
  float aspect = cam ? cam->aspect() : 4.f / 3.f;
  // Dividing by the aspect the width was last fitted to keeps repeated calls from adding up: 80 at
  // 4:3 becomes about 106.7 at 16:9, and 80 again on return to 4:3.
  _MoveWidth = _MoveWidth / bandAspect * aspect;
  bandAspect = aspect;
}

void CloudSmartMove::FixedUpdate() {
  // A hidden cloud stands still, so it can't leave the band again and queue a second delayed call.
  if (hidden || !cameraObject) return;
  transform().Translate({speed * eng::Time::fixedDeltaTime(), 0, 0});
  float cx = cameraObject->transform().position().x;
  float x = transform().position().x;
  int side = 0;
  // With the camera at x = 100 and a width of 80, a cloud past 140 gets side -1 and is placed at
  // 60.
  if (x - cx > _MoveWidth / 2)
    side = -1;  // left the band on the right: back in at the left
  else if (cx - x > _MoveWidth / 2)
    side = 1;  // fell behind on the left: in again at the right
  if (side == 0) return;
  PlaceAtEdge(side);
  if (eng::Random::Range(0.f, 1.f) > 0.7f) {
    if (sprite) sprite->setEnabled(false);
    hidden = true;
    // The delayed call may come after the cloud is destroyed, so it holds a reference it can test.
    eng::Ref<CloudSmartMove> self(this);
    auto show = [self, side] {
      if (self) self->Reappear(side);
    };
    // Without the tool the cloud has to show at once; otherwise `hidden` would stay set and
    // FixedUpdate would keep returning early.
    if (auto* tool = App::GetTool())
      tool->DelayCall(kHideSeconds, show);
    else
      show();
  }
}

void CloudSmartMove::PlaceAtEdge(int side) {
  eng::Vec3 cam = cameraObject ? cameraObject->transform().position() : eng::Vec3{};
  float z = transform().position().z;
  // The offset drawn in Start is added to the camera's present height, so a cloud takes up the
  // camera's vertical movement only when it is placed.
  transform().setPosition({cam.x + side * _MoveWidth / 2, cam.y + heightOffset, z});
  Renew();
}

void CloudSmartMove::Renew() {
  speed = eng::Random::Range(_MinSpeed, _MaxSpeed);
  float s = eng::Random::Range(0.8f, 1.2f);
  transform().setLocalScale({s, s, 1});
}

void CloudSmartMove::Reappear(int side) {
  if (sprite) sprite->setEnabled(true);
  hidden = false;
  // The camera may have moved during the wait, so the edge is worked out again, which also draws a
  // new speed and size.
  PlaceAtEdge(side);
}

}  // namespace ft
