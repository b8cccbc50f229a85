/*
 * Plays the truck's shake tween and its jump sounds on request. The three actions are independent,
 * and each does nothing if its tween or the audio service is missing.
 */
#include "src/driving/CarDou.h"

#include "engine/core/Describe.h"
#include "engine/core/Random.h"
#include "src/core/App.h"
#include "src/services/MgrAudio.h"

namespace ft {

void CarDou::Describe(eng::TypeBuilder<CarDou>& t) {
  t.field("TWCarDou", &CarDou::TWCarDou);
  // Registered by name, so renaming a method means changing its string here and wherever that name
  // is used.
  t.method("PlayCarDou", &CarDou::PlayCarDou);
  t.method("PlayJumpAudio", &CarDou::PlayJumpAudio);
  t.method("PlaySlowDownAudio", &CarDou::PlaySlowDownAudio);
}
FT_REGISTER_COMPONENT(CarDou)

void CarDou::PlayCarDou() {
  if (!TWCarDou) return;
  TWCarDou->PlayForward();
  TWCarDou->ResetToBeginning();
}

void CarDou::PlayJumpAudio() {
  if (auto* audio = App::GetAudio()) audio->PlayMultAudio("dino_jump", 1, 1);
}

void CarDou::PlaySlowDownAudio() {
  const char* name = eng::Random::Range(0, 1) == 0 ? "cartoon_jump_1" : "cartoon_jump_2";
  if (auto* audio = App::GetAudio()) audio->PlayMultAudio(name, 1, 1);
}

}  // namespace ft
