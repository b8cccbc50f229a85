#pragma once
// A general smooth follow for a camera, optionally held inside a box whose x limits are
// widened for screens wider than the reference resolution (again after a live resize).
#include "engine/core/Component.h"

namespace ft {

class CameraFollow : public eng::Component {
  FT_COMPONENT(CameraFollow, eng::Component)
  eng::Vec2 _DefaultResolution{1024, 768};
  float _XSmooth = 1, _YSmooth = 1;
  eng::Vec2 _MaxXAndY, _MinXAndY;  // both zero: no clamping
  eng::Ref<eng::Object> _Target;
  float _XOffset = 0, _YOffset = 0;

  void Awake() override;
  void LateUpdate() override;
  bool clamping() const { return clampEnabled; }

  static void Describe(eng::TypeBuilder<CameraFollow>& t);

 private:
  void FitBoxToScreen();

  bool clampEnabled = false;
  float widened_ = 0;  // how far the x limits have moved in for the screen's shape
};

}  // namespace ft
