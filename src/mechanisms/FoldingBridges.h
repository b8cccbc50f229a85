#pragma once
// The folding segment bridge: an entry trigger lays five segments down one after another
// so the truck can cross, and the exit trigger at the far end folds them up behind it.
// CircleBridge / OutBridge serve a truck driving right, CirCleBridgeRight / OutBridgeRight
// one driving left. Each half stops its partner before it starts; a second start while a
// routine runs adds another beside it (the segment then turns twice as fast).
#include <vector>

#include "engine/core/Component.h"

namespace ft {

class FoldingBridge : public eng::Component {
  FT_COMPONENT(FoldingBridge, eng::Component)
  float RotateSpeed = 100;  // degrees per second
  eng::Ref<eng::Object> Circle1, Circle2, Circle3, Circle4, Circle5;
  /// Blocking pieces at the two ends that show which way the bridge is set.
  eng::Ref<eng::Object> CircleLeft, CircleRight;
  float Angle5 = 135, Angle4 = 88, Angle3 = 88, Angle2 = 88, Angle1 = 82;

  static void Describe(eng::TypeBuilder<FoldingBridge>& t);
  /// How many of this component's routines run now.
  int running() const;

 protected:
  eng::Object* Segment(int i) const;  // 1..5
  float Target(int i) const;          // Angle1..Angle5
  float ReadSegment(int i);
  void Launch(eng::Routine r);
  void StopLaunched();
  static void Show(const eng::Ref<eng::Object>& o, bool on);
  static bool Active(const eng::Ref<eng::Object>& o) { return o && o->activeSelf(); }
  /// The segment's sprite is seen by a camera.
  bool SegmentVisible(int i) const;
  static void Click();

  float segmentAngle = 0;

 private:
  std::vector<eng::RoutineRef> routines_;
};

class OutBridge;
class OutBridgeRight;

class CircleBridge : public FoldingBridge {
  FT_COMPONENT(CircleBridge, FoldingBridge)
  eng::Ref<eng::Object> ExitCollider;
  void StartOpen();
  void StopOpen();
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  static void Describe(eng::TypeBuilder<CircleBridge>& t);

 private:
  eng::Routine OpenRoutine();
};

class OutBridge : public FoldingBridge {
  FT_COMPONENT(OutBridge, FoldingBridge)
  eng::Ref<eng::Object> EnterCollider;
  void StartClose();
  void StopClose();
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  static void Describe(eng::TypeBuilder<OutBridge>& t);

 private:
  eng::Routine CloseRoutine();
};

class CirCleBridgeRight : public FoldingBridge {
  FT_COMPONENT(CirCleBridgeRight, FoldingBridge)
  eng::Ref<eng::Object> ExitCollider;
  void StartOpen();
  void StopOpen();
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  static void Describe(eng::TypeBuilder<CirCleBridgeRight>& t);

 private:
  eng::Routine OpenRoutine();
};

class OutBridgeRight : public FoldingBridge {
  FT_COMPONENT(OutBridgeRight, FoldingBridge)
  eng::Ref<eng::Object> EnterCollider;
  void StartClose();
  void StopClose();
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  static void Describe(eng::TypeBuilder<OutBridgeRight>& t);

 private:
  eng::Routine CloseRoutine();
};

}  // namespace ft
