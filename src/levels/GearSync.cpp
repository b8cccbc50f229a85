/*
 * Copies this gear's spin to the linked parts in each update, only while the stage is on one of
 * the two lowest floors.
 */
#include "src/levels/GearSync.h"

#include "engine/core/Describe.h"
#include "engine/physics/Rigidbody2D.h"

namespace ft {

void GearSync::Describe(eng::TypeBuilder<GearSync>& t) {
  t.field("linkedGear", &GearSync::linkedGear);
  t.field("linkedGearScale", &GearSync::linkedGearScale);
  t.field("linkedWall", &GearSync::linkedWall);
}
FT_REGISTER_COMPONENT(GearSync)

void GearSync::Start() {
  stage.Find();
  body = GetComponent<eng::Rigidbody2D>();
}

void GearSync::Update() {
  if (!body || !stage.On({FireFloor::firsfloor, FireFloor::Secondfloor})) return;
  const float turn = body->angularVelocity();
  if (linkedGear) linkedGear->setAngularVelocity(turn * linkedGearScale);
  if (linkedWall) {
    eng::Vec3 p = linkedWall->transform().localPosition();
    // Clockwise spin is negative, so a turn of -100 raises the wall by 0.02 in this update.
    p.y -= turn * kWallPerDegree;
    linkedWall->transform().setLocalPosition(p);
  }
}

}  // namespace ft
