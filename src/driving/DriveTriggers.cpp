/*
 * Turns contacts with scene colliders into direct writes to the truck's drive state or body
 * velocities. Handlers recognise the truck by tag or object name, then reach its controller
 * through the shared CarMove instance or on the touching object itself. A drive state is only set
 * here; acting on it is left to the controller.
 */
#include "src/driving/DriveTriggers.h"

#include "engine/core/Describe.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/UITweens.h"
#include "src/driving/CarMove.h"
#include "src/driving/Recognition.h"
#include "src/screens/Detection.h"

namespace ft {

FT_REGISTER_COMPONENT(LeftBorder)
FT_REGISTER_COMPONENT(RightBorder)
FT_REGISTER_COMPONENT(RightAutoMove)

void AddSpeedCollider::Describe(eng::TypeBuilder<AddSpeedCollider>& t) {
  t.field("AddSpeed", &AddSpeedCollider::AddSpeed);
}
FT_REGISTER_COMPONENT(AddSpeedCollider)

void GuideButtonTrigger::Describe(eng::TypeBuilder<GuideButtonTrigger>& t) {
  t.field("_GuideButton", &GuideButtonTrigger::_GuideButton);
  t.field("fired", &GuideButtonTrigger::fired);
}
FT_REGISTER_COMPONENT(GuideButtonTrigger)

namespace {
// A missing collider counts as no match.
bool Tagged(const eng::Collider2D* c, const char* tag) { return c && c->gameObject()->CompareTag(tag); }
}  // namespace

void LeftBorder::OnCollisionEnter2D(const eng::Collision2D& c) {
  if (!Tagged(c.collider, recognition::kCarTag)) return;
  if (CarMove* car = CarMove::_instacne.get()) car->carmovestate = DriveState::DrafCar;
}

// Any colliding body starts the timer, not just the truck. The flag is never reset, so later bumps
// start no second timer.
void RightBorder::OnCollisionEnter2D(const eng::Collision2D&) {
  if (opening_) return;
  opening_ = true;
  StartRoutine(OpenLater());
}

eng::Routine RightBorder::OpenLater() {
  co_await eng::WaitSeconds{1};
  if (auto* box = GetComponent<eng::BoxCollider2D>()) box->setIsTrigger(true);
}

void RightAutoMove::OnTriggerEnter2D(eng::Collider2D& other) {
  // Only the cab passes, because the controller is looked up on the touching object itself.
  if (other.gameObject()->name() != recognition::kCarBodyName) return;
  auto* car = other.gameObject()->GetComponent<CarMove>();
  auto* rb = other.attachedRigidbody();
  if (!car || !rb) return;
  // Vertical speed is kept: with MaxSpeed 15, a velocity of (4, -2) becomes (15, -2) at once.
  rb->setVelocity({car->MaxSpeed, rb->velocity().y});
  car->carmovestate = DriveState::AutoRightMove;
}

void AddSpeedCollider::OnTriggerEnter2D(eng::Collider2D& other) {
  if (!other.gameObject()->CompareTag(recognition::kWheelTag)) return;
  eng::Object* parent = other.gameObject()->parent();
  auto* carrier = parent ? parent->GetComponent<eng::Rigidbody2D>() : nullptr;
  CarMove* car = CarMove::_instacne.get();
  if (!carrier || !car) return;
  eng::Vec2 v = carrier->velocity();
  // The boost follows the direction of travel: with AddSpeed 3, 6 becomes 9, -6 becomes -9, and a
  // standstill becomes 3. Both bodies get this one velocity, so neither lags behind the other.
  eng::Vec2 boosted{v.x >= 0 ? v.x + AddSpeed : v.x - AddSpeed, v.y};
  for (auto* rb : {car->CarBodyRigibody.get(), car->CarBehindRigibody.get()})
    if (rb) rb->setVelocity(boosted);
}

void GuideButtonTrigger::Start() {
  // The hint is a UI widget: the wide-screen nudge is taken in its own space, from where it
  // stands, so it keeps the place a 4:3 screen shows it at instead of landing on the truck.
  Detection::NudgeOnWideScreen(_GuideButton.get(), {-3, 2.5f, 0});
}

void GuideButtonTrigger::OnTriggerEnter2D(eng::Collider2D& other) {
  if (fired || !other.gameObject()->CompareTag(recognition::kCarTag)) return;
  // Latched before the fade, so a second body collider entering does not restart it.
  fired = true;
  if (_GuideButton) eng::TweenAlpha::Begin(_GuideButton.get(), 0.5f, 0);
}

}  // namespace ft
