#include "src/mechanisms/ReturnToStart.h"

#include "engine/core/Describe.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace ft {

FT_REGISTER_COMPONENT(ReturnToStart)

void ReturnToStart::Describe(eng::TypeBuilder<ReturnToStart>& t) { t.field("Reach", &ReturnToStart::Reach).min(0); }

void ReturnToStart::Start() {
  start_ = transform().position().xy();
  startRotation_ = transform().rotation();
}

void ReturnToStart::FixedUpdate() {
  auto* body = GetComponent<eng::Rigidbody2D>();
  if (!body) return;
  if (radius_ < 0) radius_ = Radius();  // measured at the start, as it stands there
  if ((body->position() - start_).Length() <= Reach || !StartIsFree()) return;
  body->setPosition(start_);
  body->setRotation(startRotation_);
  body->setVelocity({0, 0});
  body->setAngularVelocity(0);
}

// Dropped onto the truck or another crate it would be thrown out again at once; the ground
// it stood on at the start does not count.
bool ReturnToStart::StartIsFree() const {
  for (eng::Collider2D* c : eng::Physics2D::OverlapCircleAll(start_, radius_, eng::layers::kAll))
    if (!c->isTrigger() && c->attachedRigidbody() && c->gameObject() != gameObject()) return false;
  return true;
}

float ReturnToStart::Radius() const {
  const auto* own = GetComponent<eng::Collider2D>();
  return own ? 0.5f * own->bounds().size().Length() : 0;
}

}  // namespace ft
