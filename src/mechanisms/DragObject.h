#pragma once
// Dragging with a finger through the UI camera's press and drag messages. DragObject moves
// freely in the plane it was pressed in, scaled per local axis by _DragScale; the first
// drag of a press only takes the point. DragRangeObject keeps the object inside a range
// fitted to the camera's view (no sideways room when the range is narrower than the view).
#include "engine/core/Component.h"

namespace ft {

class DragObject : public eng::Component {
  FT_COMPONENT(DragObject, eng::Component)
  eng::Vec2 _DragScale{1, 1};
  eng::Vec3 _CurrentPos;

  void OnPress(bool down) override;
  void OnDrag(eng::Vec2 delta) override;
  void OnDisable() override { dragStarted = false; }

  static void Describe(eng::TypeBuilder<DragObject>& t);

 protected:
  /// The offset of this drag event in world units (zero on the first one of a press);
  /// false when the event is not this press's.
  bool DragOffset(eng::Vec3& offset, bool record);
  virtual void MoveBy(eng::Vec3 offset);

  bool dragStarted = false;
  bool pressed = false;
  eng::Vec3 lastPos;
  int touchId = 0;
  float planeZ = 0;  // the drag plane faces the camera
};

class DragRangeObject : public DragObject {
  FT_COMPONENT(DragRangeObject, DragObject)
  int _Side = 0;  // 1: start shifted right by half the spare width, 2: left
  eng::Vec2 _MoveRange;
  eng::Vec2 _FixCenter;
  eng::Vec3 _CenterPos;

  void OnEnable() override;
  void OnDrag(eng::Vec2 delta) override;

  eng::Vec2 xRange() const { return xLimits; }
  eng::Vec2 yRange() const { return yLimits; }

  static void Describe(eng::TypeBuilder<DragRangeObject>& t);

 protected:
  void MoveBy(eng::Vec3 offset) override;

 private:
  eng::Vec2 xLimits, yLimits;
};

}  // namespace ft
