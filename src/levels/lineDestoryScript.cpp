/*
 * Counts the droplets that enter its trigger and switches the hinge off once both the count and
 * the stage's floor allow it.
 */
#include "src/levels/lineDestoryScript.h"

#include "engine/core/Describe.h"
#include "engine/physics/HingeJoint2D.h"
#include "src/levels/WaterContact.h"

namespace ft {

void lineDestoryScript::Describe(eng::TypeBuilder<lineDestoryScript>& t) {
  t.field("hitFloor", &lineDestoryScript::hitFloor);
  t.field("hingeJoint", &lineDestoryScript::hingeJoint);
}
FT_REGISTER_COMPONENT(lineDestoryScript)

void lineDestoryScript::Start() {
  stage.Find();
  armed = true;
}

void lineDestoryScript::OnTriggerEnter2D(eng::Collider2D& other) {
  if (!water::IsDroplet(other)) return;
  // Droplets count on every floor. On `hitFloor` the fifth one already snaps the string, as 5 - 5
  // leaves 0.
  --hitsLeft;
  if (!armed || hitsLeft > 0 || !stage.On({hitFloor})) return;
  armed = false;
  if (hingeJoint) hingeJoint->setEnabled(false);
}

}  // namespace ft
