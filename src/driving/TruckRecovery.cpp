/*
 * Measures in each physics step how long the truck has been tilted, fallen or without headway, and
 * fetches it back when one of these lasts too long. FixedUpdate feeds Watch, which moves the
 * timers and records safe poses; Trouble turns the timers into a reason; Recover runs the fade and
 * calls PutBack while the screen is white. The recovering_ flag keeps the watch and a second fetch
 * out while a fade runs. Start has to come first, since it fills the body list and the first safe
 * pose.
 */
#include "src/driving/TruckRecovery.h"

#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Gui.h"
#include "engine/render/Texture2D.h"
#include "src/driving/BeWheel.h"
#include "src/driving/CarMove.h"

namespace ft {

void TruckRecovery::Describe(eng::TypeBuilder<TruckRecovery>& t) {
  t.field("stuckSeconds", &TruckRecovery::stuckSeconds);
  t.field("upsetSeconds", &TruckRecovery::upsetSeconds);
  t.field("belowSeconds", &TruckRecovery::belowSeconds);
  t.field("upsetAngle", &TruckRecovery::upsetAngle);
  t.field("fallDepth", &TruckRecovery::fallDepth);
  t.field("minProgress", &TruckRecovery::minProgress);
  t.field("uprightAngle", &TruckRecovery::uprightAngle);
  t.field("safeSeconds", &TruckRecovery::safeSeconds);
  t.field("fadeSeconds", &TruckRecovery::fadeSeconds);
}
FT_REGISTER_COMPONENT(TruckRecovery)

CarMove* TruckRecovery::Car() const { return GetComponentInChildren<CarMove>(); }

void TruckRecovery::Start() {
  for (auto* rb : gameObject()->GetComponentsInChildren<eng::Rigidbody2D>(true)) bodies_.emplace_back(rb);
  if (CarMove* car = Car()) {
    floorY_ = car->transform().position().y;
    headwayX_ = car->transform().position().x;
    safeCab_ = car->transform().position().xy();
  }
  // Where it was put is the start, and the safe point until it has stood somewhere.
  startPose_ = safePose_ = Pose();
}

float TruckRecovery::Tilt() const {
  CarMove* car = Car();
  // The remainder folds full turns away, so only the pose counts and not the turns made: 350 reads
  // as -10 and gives 10, 725 gives 5.
  return car ? std::fabs(std::remainder(car->transform().rotation(), 360.f)) : 0;
}

bool TruckRecovery::Standing() const {
  CarMove* car = Car();
  if (!car) return false;
  auto grounded = [](const eng::Ref<eng::Object>& w) {
    auto* s = w ? w->GetComponent<BeWheel>() : nullptr;
    return s && s->IsStayGround;
  };
  return grounded(car->BeWheel) && grounded(car->BhWheel) && Tilt() < uprightAngle;
}

bool TruckRecovery::Steering() const {
  CarMove* car = Car();
  return car && (car->carmovestate == DriveState::RightMove || car->carmovestate == DriveState::LeftMove);
}

bool TruckRecovery::AutoDriven() const {
  CarMove* car = Car();
  return car && car->carmovestate == DriveState::AutoRightMove;
}

bool TruckRecovery::OnSolidGround() const {
  // Both wheels over something that never moves: a lift or a bridge is no place to come back to.
  CarMove* car = Car();
  if (!car) return false;
  for (const eng::Ref<eng::Object>& w : {car->BeWheel, car->BhWheel}) {
    if (!w) return false;
    bool solid = false;
    // The first hit that is neither a trigger nor part of this truck decides for the wheel. A
    // collider without a rigid body counts as unmoving; no such hit within 0.8 units counts as no
    // ground.
    for (const eng::RaycastHit2D& hit : eng::Physics2D::RaycastAll(w->transform().position().xy(), {0, -1}, 0.8f)) {
      if (hit.collider->isTrigger() || hit.collider->gameObject()->IsChildOf(gameObject())) continue;
      eng::Rigidbody2D* rb = hit.rigidbody();
      solid = !rb || rb->bodyType() == eng::RigidbodyType2D::Static;
      break;
    }
    if (!solid) return false;
  }
  return true;
}

std::vector<TruckRecovery::BodyPose> TruckRecovery::Pose() const {
  std::vector<BodyPose> pose;
  // References that have gone empty are left out, so a pose can hold fewer entries than bodies_.
  for (const auto& rb : bodies_)
    if (rb) pose.push_back({rb, rb->position(), rb->rotation()});
  return pose;
}

void TruckRecovery::PutBack(const std::vector<BodyPose>& pose) {
  for (const BodyPose& p : pose) {
    if (!p.body) continue;
    p.body->setPosition(p.position);
    p.body->setRotation(p.rotation);
    // Without clearing both speeds the truck would go on falling or spinning from the restored
    // place.
    p.body->setVelocity({0, 0});
    p.body->setAngularVelocity(0);
  }
  // The restored pose becomes the safe one, so after a fetch to the start the next trouble also
  // leads there and not to a point further down the road.
  safePose_ = pose;
  if (CarMove* car = Car()) {
    // Standing, until the child touches again.
    car->carmovestate = DriveState::Idel;
    car->IsInWater = false;
    for (auto& w : car->Wheels)
      if (w) w->setFreezeRotation(true);
    car->HideAllSkids();
    for (const BodyPose& p : pose)
      if (p.body && p.body.get() == car->CarBodyRigibody.get()) safeCab_ = p.position;
  }
  // Timers and reference points restart together; an old floorY_ or headwayX_ would measure the
  // restored truck against the place it was fetched from.
  stuckTimer_ = upsetTimer_ = belowTimer_ = safeTimer_ = 0;
  floorY_ = safeCab_.y;
  headwayX_ = safeCab_.x;
}

void TruckRecovery::FetchToStart() {
  // Ignored while a fade is running or before Start has recorded a pose.
  if (!recovering_ && !startPose_.empty()) StartRoutine(Recover("start", true));
}

std::string TruckRecovery::Trouble() const {
  // When several timers are due at once, the first match in this order names the reason.
  if (upsetTimer_ >= upsetSeconds) return "upset";
  if (belowTimer_ >= belowSeconds) return "below";
  if (stuckTimer_ >= stuckSeconds) return "stuck";
  return "";
}

bool TruckRecovery::Carried() const {
  // Mechanisms switch the tough collider off while they hold the truck; they bring it back.
  CarMove* car = Car();
  return car && car->ToughCollider && !car->ToughCollider->activeSelf();
}

// Needs a car; FixedUpdate checks for one before calling.
void TruckRecovery::Watch(float step) {
  CarMove* car = Car();
  // The reference points follow a carried truck, so being let go at another height counts neither
  // as a fall nor as missing headway.
  if (Carried()) {
    stuckTimer_ = upsetTimer_ = belowTimer_ = safeTimer_ = 0;
    floorY_ = car->transform().position().y;
    headwayX_ = car->transform().position().x;
    return;
  }
  eng::Vec2 cab = car->transform().position().xy();
  bool standing = Standing();
  // The floor moves only while the truck stands. Last stood at y 5 with a fallDepth of 3, it
  // counts as below once the cab is under 2.
  if (standing) floorY_ = cab.y;
  if (standing && OnSolidGround()) {
    safeTimer_ += step;
    if (safeTimer_ >= safeSeconds) {
      // Starting over makes a truck that keeps standing renew its safe pose every safeSeconds.
      safeTimer_ = 0;
      safePose_ = Pose();
      safeCab_ = cab;
    }
  } else {
    safeTimer_ = 0;
  }
  // A single good step clears the timer, so the trouble has to last without a break.
  upsetTimer_ = Tilt() > upsetAngle ? upsetTimer_ + step : 0;
  belowTimer_ = cab.y < floorY_ - fallDepth ? belowTimer_ + step : 0;
  // Standing upright against a wall is no trap while a finger steers: the other way is open.
  // The auto-drive ignores fingers, so there any standstill is one.
  bool trapped = (Steering() && !standing) || AutoDriven();
  // headwayX_ stays put while the timer runs, so slow progress adds up: from x 10, reaching 10.5
  // clears the timer, while rocking between 10 and 10.4 lets it run on to stuckSeconds.
  if (trapped && std::fabs(cab.x - headwayX_) < minProgress) {
    stuckTimer_ += step;
  } else {
    stuckTimer_ = 0;
    headwayX_ = cab.x;
  }
}

void TruckRecovery::FixedUpdate() {
  CarMove* car = Car();
  if (recovering_ || !car || !car->isActiveAndEnabled()) return;
  Watch(eng::Time::fixedDeltaTime());
  std::string why = Trouble();
  if (!why.empty()) StartRoutine(Recover(why, false));
}

// The reason is taken by value because the routine outlives the caller's string.
eng::Routine TruckRecovery::Recover(std::string why, bool toStart) {
  recovering_ = true;
  eng::Log::Info(toStart ? "TruckRecovery: back to the start"
                         : "TruckRecovery: the truck is " + why + "; back to the last safe point");
  eng::Trace::Event("truck.recovered", why);
  for (float t = 0; t < fadeSeconds; t += eng::Time::deltaTime()) {
    whiteAlpha_ = fadeSeconds > 0 ? t / fadeSeconds : 1;
    co_await eng::NextFrame{};
  }
  // The loop stops short of full white, or never runs when fadeSeconds is 0; the truck must not be
  // seen jumping.
  whiteAlpha_ = 1;
  // Hands over a copy, since PutBack assigns safePose_ and would otherwise read from the list it
  // writes.
  PutBack(std::vector<BodyPose>(toStart ? startPose_ : safePose_));
  co_await eng::NextFrame{};
  for (float t = 0; t < fadeSeconds; t += eng::Time::deltaTime()) {
    whiteAlpha_ = 1 - (fadeSeconds > 0 ? t / fadeSeconds : 1);
    co_await eng::NextFrame{};
  }
  whiteAlpha_ = 0;
  recovering_ = false;
}

void TruckRecovery::OnGUI() {
  if (whiteAlpha_ <= 0) return;
  eng::Engine& e = eng::Engine::Get();
  // The GUI colour is shared, so it is put back for whatever draws next.
  eng::Color saved = eng::GUI::color;
  eng::GUI::color = eng::Color(1, 1, 1, whiteAlpha_);
  eng::GUI::DrawTexture(eng::ScreenRect(0, 0, float(e.screenWidth()), float(e.screenHeight())),
                        eng::Texture2D::White());
  eng::GUI::color = saved;
}

}  // namespace ft
