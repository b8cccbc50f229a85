#pragma once
// A spring between the anchors that pulls and pushes them towards `distance`. The distance
// may change every frame (ladders, plates, springboards). frequency 0 makes it rigid.
//
// Content fields: those of AnchoredJoint2D (autoConfigureConnectedAnchor is off by default
// here), distance (world units), frequency (Hz), dampingRatio (0 none .. 1 critical),
// autoConfigureDistance (take the distance between the anchors when the joint is built).
#include "engine/physics/Joint2D.h"

namespace eng {

class SpringJoint2D : public AnchoredJoint2D {
  FT_COMPONENT(SpringJoint2D, AnchoredJoint2D)
 public:
  SpringJoint2D() { autoConnected_ = false; }

  float distance() const { return distance_; }
  void setDistance(float d);
  float frequency() const { return frequency_; }
  void setFrequency(float hz);
  float dampingRatio() const { return dampingRatio_; }
  void setDampingRatio(float r);
  bool autoConfigureDistance() const { return autoDistance_; }
  void setAutoConfigureDistance(bool on) { autoDistance_ = on; }
  /// Present distance between the two anchors.
  float currentLength() const;

  static void Describe(TypeBuilder<SpringJoint2D>& t);

 protected:
  b2Joint* Create(b2Body* own, b2Body* other) override;
  void Refresh() override;

 private:
  float distance_ = 1;
  float frequency_ = 1;
  float dampingRatio_ = 0;
  bool autoDistance_ = false;
};

}  // namespace eng
