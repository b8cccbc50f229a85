/*
 * Moves the camera rig with its target at a fixed offset and stops it at a left limit. BeginFollow
 * must run first, since LateUpdate does nothing until the offset is captured. While following, the
 * live truck's MaxSpeed is rewritten on each update, so a value set elsewhere does not last.
 */
#include "src/driving/FollowTarget.h"

#include "engine/core/Describe.h"
#include "src/driving/MainCamera.h"
#include "src/driving/CarMove.h"

namespace ft {

void FollowTarget::Describe(eng::TypeBuilder<FollowTarget>& t) {
  t.field("Targets", &FollowTarget::Targets);
  t.field("LeftBorder", &FollowTarget::LeftBorder);
  t.field("IsBeLeft", &FollowTarget::IsBeLeft);
  t.field("followOffset", &FollowTarget::followOffset);
  t.field("isFollowing", &FollowTarget::isFollowing);
  t.field("savedMaxSpeed", &FollowTarget::savedMaxSpeed);
  t.method("BeginFollow", &FollowTarget::BeginFollow);
}
FT_REGISTER_COMPONENT(FollowTarget)

FollowTarget* FollowTarget::Find() {
  eng::Object* cam = maincamera::Object();
  if (!cam || !cam->parent()) return nullptr;
  return cam->parent()->GetComponent<FollowTarget>();
}

void FollowTarget::BeginFollow() {
  if (!Targets) return;
  followOffset = transform().position() - Targets->transform().position();
  isFollowing = true;
  // Taken at the handover: a truck spawned after the rig started keeps its own limit.
  if (auto* car = Targets->GetComponent<CarMove>()) savedMaxSpeed = car->MaxSpeed;
}

void FollowTarget::LateUpdate() {
  if (!Targets || !isFollowing) return;
  eng::Vec3 p = Targets->transform().position() + followOffset;
  CarMove* car = CarMove::_instacne.get();
  // Only x is clamped: with an offset of 5 and a border of 0, a truck at -7 gives -2, which
  // becomes 0.
  if (p.x <= LeftBorder) {
    p.x = LeftBorder;
    if (car) car->MaxSpeed = 5;
    IsBeLeft = true;
  } else if (car) {
    car->MaxSpeed = savedMaxSpeed;
  }
  transform().setPosition(p);
}

}  // namespace ft
