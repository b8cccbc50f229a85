#pragma once
// Carriers on a spring joint whose distance changes: the hanging ladder platform
// (upDownLadder) and the anti-skid plate that carries the truck sideways
// (antiskidPlateMove). The truck is held and follows the carrier body by velocity; both
// slow down near their ends and get their scene speed back after each carry. Each class
// has one flag for the whole scene, flipped when a carry starts.
#include "engine/core/Component.h"
#include "engine/physics/SpringJoint2D.h"

namespace ft {

class CarMove;

class SpringCarrier : public eng::Component {
  FT_COMPONENT(SpringCarrier, eng::Component)
  bool IsRight = false;
  float UpSpeed = 2;
  float upHeight = 0, downHeight = 0;
  eng::Ref<eng::SpringJoint2D> UpBridge;

  void Start() override;
  static void Describe(eng::TypeBuilder<SpringCarrier>& t);
  float savedSpeed() const { return savedUpSpeed; }

 protected:
  float Distance() const { return UpBridge ? UpBridge->distance() : 0; }
  void SetDistance(float d) { UpBridge->setDistance(d); }
  /// The body of the object above this component (the carrier the truck rides).
  eng::Rigidbody2D* Carrier() const;
  static void SetTruckVelocity(CarMove& car, eng::Vec2 v);
  void Finish(CarMove& car);
  /// Horizontal velocity of the cab of a truck named "CarBody" in the trigger, and the truck.
  CarMove* TruckIn(eng::Collider2D& other, float& v) const;

  eng::Ref<CarMove> truck;
  float savedUpSpeed = 0;
};

class upDownLadder : public SpringCarrier {
  FT_COMPONENT(upDownLadder, SpringCarrier)
  static bool ladderIsDown;
  upDownLadder() { upHeight = 9.1f, downHeight = 16.6f; }

  void Start() override;
  void OnTriggerStay2D(eng::Collider2D& other) override;

 private:
  eng::Routine Raise();
  eng::Routine Lower();
  void Follow(CarMove& car);
};

class antiskidPlateMove : public SpringCarrier {
  FT_COMPONENT(antiskidPlateMove, SpringCarrier)
  static bool plateAtShortEnd;
  antiskidPlateMove() { upHeight = 4.15f, downHeight = 16.5f; }

  void Start() override;
  void OnTriggerStay2D(eng::Collider2D& other) override;

 private:
  eng::Routine Lengthen();
  eng::Routine Shorten();
};

}  // namespace ft
