#pragma once
// Keeps the anchors exactly `distance` apart, or at most that far with maxDistanceOnly (a rope).
//
// Content fields: those of AnchoredJoint2D (autoConfigureConnectedAnchor off by default),
// distance, maxDistanceOnly, autoConfigureDistance.
#include "engine/physics/Joint2D.h"

namespace eng {

class DistanceJoint2D : public AnchoredJoint2D {
  FT_COMPONENT(DistanceJoint2D, AnchoredJoint2D)
 public:
  DistanceJoint2D() { autoConnected_ = false; }

  float distance() const { return distance_; }
  void setDistance(float d);
  bool maxDistanceOnly() const { return maxOnly_; }
  void setMaxDistanceOnly(bool on);
  bool autoConfigureDistance() const { return autoDistance_; }
  void setAutoConfigureDistance(bool on) { autoDistance_ = on; }

  static void Describe(TypeBuilder<DistanceJoint2D>& t);

 protected:
  b2Joint* Create(b2Body* own, b2Body* other) override;
  void Refresh() override;

 private:
  float distance_ = 1;
  bool maxOnly_ = false;
  bool autoDistance_ = false;
};

}  // namespace eng
