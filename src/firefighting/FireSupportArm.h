#pragma once
// What the five moving arms of the trucks share: the speed factor, the spawner they switch
// on, the driver they tell to spray, and the common frame of every floor routine (the
// machine sound while it moves, the driver's cue and the spawner once it is in place).
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

namespace ft {

class FireSupportArm : public eng::Component {
  FT_COMPONENT(FireSupportArm, eng::Component)
  float Smooth = 10;
  eng::Ref<eng::Object> SpwanWaterGreen;
  eng::Ref<eng::Animator> AllosaurusAnimator;

  /// True while a floor routine moves the arm.
  bool moving() const { return bool(motion_); }

  static void Describe(eng::TypeBuilder<FireSupportArm>& t);

 protected:
  /// Starts one floor routine (the machine sound plays from here until it arrives).
  void BeginMotion(eng::Routine r);
  /// The arrival: "IsWater" to the driver, the sound stops; a spawner routine then waits
  /// 2.5 s and switches `SpwanWaterGreen` on.
  eng::Routine Arrive(bool spawner);
  /// The cue and the silence of the arrival alone.
  void Arrived();
  /// 2.5 s after the arrival the arm's water comes on.
  eng::Routine SwitchWaterOnLater();
  /// Speed factor times the physics step.
  float Pace() const;
  /// Whether the arm's own height has come up to `height`.
  bool Reached(float height) const { return transform().localPosition().y >= height; }
  /// The upper floors of a lift: straight up at `speed` until `height`, carrying `platform`.
  eng::Routine LiftCarrying(eng::Ref<eng::Object> platform, float height, float speed);

  // Part motions, each in the moved object's own axes.
  static void MoveSelf(eng::Object* o, eng::Vec3 delta);
  static void TurnBy(eng::Object* o, float degrees);
  static void MoveLocalTowards(eng::Object* o, eng::Vec2 point, float maxDelta);
  static void GrowScaleY(eng::Object* o, float amount);
  /// Turns the local angle towards `target` by at most `maxDelta` along the shorter arc.
  static void TurnTowards(eng::Object* o, float target, float maxDelta);
  static bool AngleNear(eng::Object* o, float target, float tolerance = 0.01f);

 private:
  eng::RoutineRef motion_;
};

}  // namespace ft
