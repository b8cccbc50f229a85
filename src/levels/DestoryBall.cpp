/*
 * Checks the ball's height in each update while the stage is on the fifth floor. The burst happens
 * once, because it clears the flag and switches the component off.
 */
#include "src/levels/DestoryBall.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"

namespace ft {

FT_REGISTER_COMPONENT(DestoryBall)

void DestoryBall::Start() {
  stage.Find();
  armed = true;
}

void DestoryBall::Update() {
  if (!armed || transform().position().y >= kBurstHeight || !stage.On({FireFloor::FifthFloor})) return;
  armed = false;
  setEnabled(false);
  if (auto* animator = GetComponent<eng::Animator>()) animator->SetTrigger("baopo");
  if (auto* own = GetComponent<eng::Collider2D>()) own->setEnabled(false);
}

}  // namespace ft
