/*
 * Runs the water props, which react to objects carrying the truck's tags. The longest path starts
 * at SmallWater: it creates droplets and hands them the truck references, each droplet hops by
 * tween, the tween's end calls AnimationEnd by name, and that starts the flight into the truck.
 * The other components switch an object, set a flag on CarMove or play a sound.
 */
#include "src/mechanisms/RoadWater.h"

#include "engine/anim/Animator.h"
#include "engine/core/Describe.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "src/core/App.h"
#include "src/driving/CarMove.h"
#include "src/driving/Recognition.h"
#include "src/mechanisms/TruckCarry.h"
#include "src/services/MgrAudio.h"

namespace ft {

void SmallWater::Describe(eng::TypeBuilder<SmallWater>& t) { t.field("water", &SmallWater::water); }
FT_REGISTER_COMPONENT(SmallWater)
FT_REGISTER_COMPONENT(waterRandomRun)

void WaterCommpentShow::Describe(eng::TypeBuilder<WaterCommpentShow>& t) {
  t.field("WaterHouse", &WaterCommpentShow::WaterHouse);
  // The name must stay equal to the string Start passes to Invoke.
  t.method("WarterHouseClose", &WaterCommpentShow::WarterHouseClose);
}
FT_REGISTER_COMPONENT(WaterCommpentShow)
FT_REGISTER_COMPONENT(WaterStateCollider)
FT_REGISTER_COMPONENT(WaterRotateMuTouMusic)

void SmallWater::Start() {
  animator = GetComponent<eng::Animator>();
  carBehind = gameObject()->world().Find(recognition::kCarBehindName);
  armed = true;
}

void SmallWater::OnTriggerEnter2D(eng::Collider2D& other) {
  // The drop outlives its burst by 0.3 s, so armed keeps a second truck collider from bursting it
  // again.
  if (!armed || !other.gameObject()->CompareTag(recognition::kCarTag)) return;
  carry::PlayOneShot("water-drop-hitting");
  if (animator) animator->SetTrigger("IsBroken");
  if (!carBehind) carBehind = gameObject()->world().Find(recognition::kCarBehindName);
  if (water) {
    int made = 0;
    eng::Vec3 at = transform().position();
    float turn = transform().rotation();
    for (;;) {
      // The limit is drawn anew on each pass. With 5 droplets made, a draw of 5 ends the loop
      // while a 6 makes another, so low counts come up more often.
      int wanted = eng::Random::Range(5, 7);
      if (made >= wanted) break;
      eng::Object* drop = eng::Instantiate(*water, at);
      if (!drop) break;
      drop->transform().setRotation(turn);
      // The droplet's Start takes the gold object from Xcarmove, so both fields have to be set
      // before it runs.
      if (auto* run = drop->GetComponent<waterRandomRun>()) {
        run->player = carBehind;
        run->Xcarmove = CarMove::_instacne;
      }
      ++made;
    }
  }
  eng::Object::Destroy(gameObject(), 0.3f);
  armed = false;
}

void waterRandomRun::Describe(eng::TypeBuilder<waterRandomRun>& t) {
  t.field("player", &waterRandomRun::player);
  t.field("Xcarmove", &waterRandomRun::Xcarmove);
  t.method("AnimationEnd", &waterRandomRun::AnimationEnd);
}

void waterRandomRun::Start() {
  if (Xcarmove) gold = Xcarmove->goldTexiao;
  eng::Vec3 p = transform().position();
  // The hop always goes right, by 3 to 7 units, and ends between 2 units below and 3 above the
  // start.
  eng::Vec3 hop{p.x + eng::Random::Range(3.f, 7.f), p.y + eng::Random::Range(-2.f, 3.f), 0};
  eng::Tween::MoveToAtSpeed(gameObject(), hop, 12, eng::Ease::OutQuad, "AnimationEnd", std::string("1"));
}

void waterRandomRun::AnimationEnd(std::string) {
  // Without a truck body the droplet stays where its hop ended.
  if (player) StartRoutine(FlyIntoTruck(0.8f));
}

eng::Routine waterRandomRun::FlyIntoTruck(float duration) {
  eng::Object* self = gameObject();
  // The local position is read after the change of parent, so the tweens below run in the truck's
  // space and follow it while it drives.
  self->SetParent(player.get(), true);
  eng::Vec3 local = transform().localPosition();
  eng::Tween::Scale(self, 0.4f, duration)->SetEase(eng::Ease::InQuint);
  eng::Tween::Value(
      local.y, 4, duration / 2,
      [this](float y) {
        // The position is read afresh on each call because another tween moves x at the same time;
        // a stored copy would undo its progress.
        eng::Vec3 p = transform().localPosition();
        transform().setLocalPosition({p.x, y, p.z});
      },
      self)
      ->SetEase(eng::Ease::OutQuad);
  eng::Tween::Value(
      local.x, 0, duration,
      [this](float x) {
        eng::Vec3 p = transform().localPosition();
        transform().setLocalPosition({x, p.y, p.z});
      },
      self);
  co_await eng::WaitSeconds{duration / 2};
  // Starts only when the rise is over, since both tweens write y. With a duration of 0.8, y goes
  // to 4 in 0.4 s and to 0 in the next 0.4 s, while x takes the full 0.8 s.
  eng::Tween::Value(
      4, 0, duration / 2,
      [this](float y) {
        eng::Vec3 p = transform().localPosition();
        transform().setLocalPosition({p.x, y, p.z});
      },
      self)
      ->SetEase(eng::Ease::InQuad);
  if (auto* sprite = GetComponent<eng::SpriteRenderer>()) sprite->sortingOrder = 80;
  co_await eng::WaitSeconds{duration / 2};
  auto* audio = App::GetAudio();
  if (gold && audio && !audio->IsAudioPlaying("indextouch")) {
    gold->SetActive(true);
    // The previous flash shrank the object to 0, so its scale is restored before it shrinks again.
    gold->transform().setLocalScale({1, 1, 1});
    eng::Tween::Scale(gold.get(), 0.f, 0.4f);
    audio->PlayAudio("indextouch", false, 1, 1);
  }
}

void WaterCommpentShow::Start() { Invoke("WarterHouseClose", 0.5f); }

void WaterCommpentShow::WarterHouseClose() {
  if (WaterHouse) WaterHouse->SetActive(false);
}

// Only shows the house; the one call that hides it is the timed one from Start.
void WaterCommpentShow::OnTriggerEnter2D(eng::Collider2D& other) {
  if (other.gameObject()->CompareTag(recognition::kCarTag) && WaterHouse) WaterHouse->SetActive(true);
}

void WaterStateCollider::Start() { carBody = gameObject()->world().Find(recognition::kCarBodyName); }

void WaterStateCollider::OnTriggerEnter2D(eng::Collider2D& other) {
  if (!other.gameObject()->CompareTag(recognition::kCarTag)) return;
  if (!carBody) carBody = gameObject()->world().Find(recognition::kCarBodyName);
  // The flag is only set here, not cleared when the truck leaves the trigger.
  if (auto* car = carBody ? carBody->GetComponent<CarMove>() : nullptr) car->IsInWater = true;
}

void WaterRotateMuTouMusic::OnCollisionEnter2D(const eng::Collision2D& c) {
  eng::Object* o = c.collider ? c.collider->gameObject() : nullptr;
  if (o && (o->CompareTag(recognition::kCarTag) || o->CompareTag(recognition::kWheelTag)))
    carry::PlayOneShot("rotate_down");
}

}  // namespace ft
