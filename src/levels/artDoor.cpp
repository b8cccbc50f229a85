/*
 * Breaks a door apart in timed steps and then clears away its pieces. The collision handler starts
 * Break, and Break ends by starting CleanUp. Both routines work from the list of bodies that Start
 * collects from the children of HingeAll.
 */
#include "src/levels/artDoor.h"

#include "engine/anim/Animator.h"
#include "engine/core/Describe.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/levels/WaterContact.h"

namespace ft {

void artDoor::Describe(eng::TypeBuilder<artDoor>& t) {
  t.field("height", &artDoor::height);
  t.field("pictureJoints", &artDoor::pictureJoints);
  t.field("leftHinge", &artDoor::leftHinge);
  t.field("rightHinge", &artDoor::rightHinge);
  t.field("centerHinge", &artDoor::centerHinge);
  t.field("HingeAll", &artDoor::HingeAll);
}
FT_REGISTER_COMPONENT(artDoor)

void artDoor::Start() {
  animator = GetComponent<eng::Animator>();
  stage.Find();
  if (!HingeAll) return;
  for (auto& piece : HingeAll->children())
    if (auto* body = piece->GetComponent<eng::Rigidbody2D>()) pieceBodies.emplace_back(body);
}

void artDoor::OnCollisionEnter2D(const eng::Collision2D& c) {
  // A droplet that lands while the stage is on another floor leaves `armed` set, so the door can
  // still break later.
  if (!armed || !water::IsDroplet(c) || !stage.On({FireFloor::FifthFloor})) return;
  // Disarming comes before the routine starts, so the droplets that follow during its waits can't
  // start a second one.
  armed = false;
  if (leftHinge && rightHinge && centerHinge) StartRoutine(Break());
}

eng::Routine artDoor::Break() {
  for (auto& body : pieceBodies)
    if (body) body->setBodyType(eng::RigidbodyType2D::Dynamic);
  co_await eng::WaitSeconds{0.5f};
  if (centerHinge) centerHinge->setEnabled(false);
  co_await eng::WaitSeconds{0.5f};
  if (animator) animator->SetTrigger("pushDoor");
  // The references are tested again here because their objects can be destroyed during the waits.
  if (leftHinge) leftHinge->setEnabled(false);
  if (rightHinge) rightHinge->setEnabled(false);
  if (auto* own = GetComponent<eng::Collider2D>()) own->setEnabled(false);
  for (auto& joint : pictureJoints)
    if (joint) joint->setEnabled(false);
  StartRoutine(CleanUp());
}

eng::Routine artDoor::CleanUp() {
  for (;;) {
    // Each pass counts afresh. With 6 pieces, 4 of them off and 2 still above `height`, `gone` is
    // 4 and another pass follows 0.1 s later; an empty list ends at once, since 0 >= 0.
    std::size_t gone = 0;
    for (auto& body : pieceBodies) {
      // A piece destroyed by something else counts as cleaned up.
      if (!body || !body->gameObject()->activeSelf()) {
        ++gone;
      } else if (body->transform().position().y < height) {
        body->gameObject()->SetActive(false);
        ++gone;
      }
    }
    if (gone >= pieceBodies.size()) co_return;
    co_await eng::WaitSeconds{0.1f};
  }
}

}  // namespace ft
