/*
 * Asks each body, collider and joint class for its static type, the shared bases included.
 */
#include "engine/physics/PhysicsModule.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"

namespace eng {

void RegisterPhysicsTypes() {
  // The results are dropped; the calls themselves are what matters. The list does not follow
  // inheritance: HingeJoint2D comes before its bases Joint2D and AnchoredJoint2D. Another
  // component type needs its own line here and its include above.
  BoxCollider2D::StaticType();
  CircleCollider2D::StaticType();
  Collider2D::StaticType();
  DistanceJoint2D::StaticType();
  EdgeCollider2D::StaticType();
  FixedJoint2D::StaticType();
  HingeJoint2D::StaticType();
  Joint2D::StaticType();
  AnchoredJoint2D::StaticType();
  PolygonCollider2D::StaticType();
  Rigidbody2D::StaticType();
  SpringJoint2D::StaticType();
}

}  // namespace eng
