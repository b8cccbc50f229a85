#pragma once
// One station of a cable car. Two of these, one at each end, share the direction flag
// IsUping. A truck that drives into the station the right way is held, the doors close,
// the cabin travels to the other station with the truck fastened to its joints (or copying
// an auxiliary carrier's velocity), creeps the last stretch, opens its doors and lets go.
// While it travels the truck cannot brake (canStop is cleared).
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/physics/Joint2D.h"
#include "engine/tween/UITweens.h"

namespace ft {

class CarMove;

class lancheScript : public eng::Component {
  FT_COMPONENT(lancheScript, eng::Component)
  eng::Vec3 startPos, endPos;  // world
  /// Accepts a truck driving right (cabin at endPos) when set, driving left (at startPos) when not.
  bool IsRight = false;
  eng::Ref<eng::Object> lancheMain;
  eng::Ref<eng::Object> otherLancheScript;
  float UpSpeed = 10;
  std::vector<eng::Ref<eng::Animator>> mAnimator;
  std::vector<eng::Ref<eng::TweenRotation>> mWheel;
  float waitTime = 1;
  float brakeSpeed = 1;  // for the last 0.3 units
  float closeDoorTime = 1;
  std::string sportName;
  eng::Ref<eng::Rigidbody2D> lancheAuxiliary;
  bool IsUping = false;

  void Start() override;
  void OnTriggerStay2D(eng::Collider2D& other) override;

  /// Waits `delay` seconds, then plays `clip` once.
  eng::Routine PlayClipAfter(float delay, std::string clip);
  float speed() const { return currentSpeed; }
  bool travelling() const { return trip_.running(); }

  static void Describe(eng::TypeBuilder<lancheScript>& t);

 private:
  eng::Routine Trip(eng::Vec3 target);
  bool Within(eng::Vec3 station, float d) const;
  void SetFlag(bool uping);
  void Doors(bool close, const char* clip);
  void Wheels(bool on);
  void Fasten(CarMove& car);
  void Release(CarMove& car);

  eng::Ref<eng::Rigidbody2D> cabinBody;
  std::vector<eng::Ref<eng::Joint2D>> cabinJoints;
  eng::Ref<CarMove> truck;
  float currentSpeed = 0;
  eng::RoutineRef trip_;
};

}  // namespace ft
