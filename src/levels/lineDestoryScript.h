#pragma once
// A string that holds a hanging prop by a hinge. Every droplet wears it down; once five
// have hit it, it snaps at the next droplet while the stage is on `hitFloor`.
#include "engine/core/Component.h"
#include "src/levels/StageFloor.h"

namespace eng {
class HingeJoint2D;
}

namespace ft {

class lineDestoryScript : public eng::Component {
  FT_COMPONENT(lineDestoryScript, eng::Component)
  FireFloor hitFloor = FireFloor::FourthFloor;
  eng::Ref<eng::HingeJoint2D> hingeJoint;

  void Start() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  static void Describe(eng::TypeBuilder<lineDestoryScript>& t);
  int hitsRemaining() const { return hitsLeft; }

 private:
  StageLink stage;
  bool armed = false;
  int hitsLeft = 5;
};

}  // namespace ft
