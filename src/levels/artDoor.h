#pragma once
// The painted door of the fifth floor. The first droplet on that floor breaks it in steps:
// the pieces come loose, the centre hinge gives, then the door swings open on the
// animator's "pushDoor" while the side hinges and the pictures let go. Pieces that have
// fallen below `height` are switched off as they go.
#include <vector>

#include "engine/core/Component.h"
#include "src/levels/StageFloor.h"

namespace eng {
class Animator;
class HingeJoint2D;
class Rigidbody2D;
}  // namespace eng

namespace ft {

class artDoor : public eng::Component {
  FT_COMPONENT(artDoor, eng::Component)
  float height = 0;
  std::vector<eng::Ref<eng::HingeJoint2D>> pictureJoints;
  eng::Ref<eng::HingeJoint2D> leftHinge;
  eng::Ref<eng::HingeJoint2D> rightHinge;
  eng::Ref<eng::HingeJoint2D> centerHinge;
  /// Its children are the door pieces, each with a rigid body.
  eng::Ref<eng::Object> HingeAll;

  void Start() override;
  void OnCollisionEnter2D(const eng::Collision2D& c) override;
  static void Describe(eng::TypeBuilder<artDoor>& t);
  bool isArmed() const { return armed; }

 private:
  eng::Routine Break();
  eng::Routine CleanUp();

  eng::Ref<eng::Animator> animator;
  StageLink stage;
  bool armed = true;
  std::vector<eng::Ref<eng::Rigidbody2D>> pieceBodies;
};

}  // namespace ft
