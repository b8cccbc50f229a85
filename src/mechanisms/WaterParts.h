#pragma once
// The two helpers of a Water body: FloatingObject holds the buoyancy settings of a body
// that can float; WaterDetector, on each "Trigger" child along the surface, tells the
// water where a body crossed it.
#include "engine/core/Component.h"

namespace ft {

class FloatingObject : public eng::Component {
  FT_COMPONENT(FloatingObject, eng::Component)
  eng::Vec2 _Center;  // local
  eng::Vec2 _Size{1, 1};
  float _Density = 1;
  float _SinikDepth = 0;
  bool _FixRotation = false;

  eng::Vec3 WorldCenter() const { return transform().TransformPoint({_Center.x, _Center.y, 0}); }

  static void Describe(eng::TypeBuilder<FloatingObject>& t);
};

class WaterDetector : public eng::Component {
  FT_COMPONENT(WaterDetector, eng::Component)
  void OnTriggerEnter2D(eng::Collider2D& other) override { Report(other); }
  void OnTriggerExit2D(eng::Collider2D& other) override { Report(other); }

 private:
  void Report(eng::Collider2D& other);
};

}  // namespace ft
