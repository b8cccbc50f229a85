#pragma once
// What every mechanism that carries the truck shares: taking it over (stopped, held in
// DrafCar, its own drive switched off, wheels frozen), handing it back, the angle of a
// turning part read the way the bridges compare it, and the sounds they play.
#include <string>

#include "engine/core/Object.h"

namespace ft {

class CarMove;

namespace carry {

/// Stops the truck where it stands, holds it in DrafCar and switches its drive off.
void TakeOver(CarMove& car);
/// Switches the truck's drive and its extra collider on again; it stays in DrafCar.
void HandBack(CarMove& car);

/// Local rotation about the view axis in degrees, with (180, 360) read as (-180, 0).
float ViewAngle(const eng::Object& o);
void SetViewAngle(eng::Object& o, float degrees);
void TurnBy(eng::Object& o, float degrees);

/// The truck's controller on a collider's object when that object is named `name`.
CarMove* TruckNamed(eng::Object* o, const char* name);

void PlaySound(const std::string& clip, bool loop = false);
void PlayOneShot(const std::string& clip);
void StopSound(const std::string& clip);

}  // namespace carry
}  // namespace ft
