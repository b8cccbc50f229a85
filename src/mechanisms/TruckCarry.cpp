/*
 * Stops, releases and finds the truck for the moving mechanisms, and wraps angle reading and sound
 * calls. TakeOver and HandBack frame a carry; between them the caller moves the truck itself.
 */
#include "src/mechanisms/TruckCarry.h"

#include <cmath>

#include "src/core/App.h"
#include "src/driving/CarMove.h"
#include "src/services/MgrAudio.h"

namespace ft::carry {

void TakeOver(CarMove& car) {
  eng::Rigidbody2D* cab = car.CarBodyRigibody.get();
  eng::Rigidbody2D* rear = car.CarBehindRigibody.get();
  // The rear body gets the cab's vertical speed so the two halves do not pull apart; without a cab
  // it is 0.
  float vy = cab ? cab->velocity().y : 0;
  if (cab) cab->setVelocity({0, vy});
  if (rear) rear->setVelocity({0, vy});
  car.carmovestate = DriveState::DrafCar;
  car.DeactivateToughCollider();
  car.setEnabled(false);
  for (auto& w : car.Wheels) {
    if (!w) continue;
    w->setFreezeRotation(true);
    w->setVelocity({0, w->velocity().y});
  }
}

void HandBack(CarMove& car) {
  car.setEnabled(true);
  car.ActivateToughCollider();
}

float ViewAngle(const eng::Object& o) {
  float a = o.transform().localEulerAngles().z;
  // fmod keeps the sign, so -190 stays negative and becomes 170 on the next line; 270 ends as -90,
  // and 180 stays 180.
  a = std::fmod(a, 360.f);
  if (a < 0) a += 360;
  return a > 180 ? a - 360 : a;
}

void SetViewAngle(eng::Object& o, float degrees) {
  eng::Vec3 e = o.transform().localEulerAngles();
  o.transform().setLocalEulerAngles({e.x, e.y, degrees});
}

void TurnBy(eng::Object& o, float degrees) { SetViewAngle(o, o.transform().localEulerAngles().z + degrees); }

CarMove* TruckNamed(eng::Object* o, const char* name) {
  if (!o || o->name() != name) return nullptr;
  // A controller on the object itself wins over the shared instance, which may be null.
  if (auto* car = o->GetComponent<CarMove>()) return car;
  return CarMove::_instacne.get();
}

void PlaySound(const std::string& clip, bool loop) {
  if (auto* audio = App::GetAudio()) audio->PlayAudio(clip, loop, 1, 1);
}

void PlayOneShot(const std::string& clip) {
  if (auto* audio = App::GetAudio()) audio->PlayMultAudio(clip, 1, 1);
}

void StopSound(const std::string& clip) {
  if (auto* audio = App::GetAudio()) audio->StopAudio(clip);
}

}  // namespace ft::carry
