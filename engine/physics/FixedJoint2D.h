#pragma once
// Welds the two bodies together in the relative pose they have when the joint is built;
// with a frequency above 0 the weld is soft (angular spring).
//
// Content fields: those of AnchoredJoint2D, frequency (Hz, 0 = rigid), dampingRatio.
#include "engine/physics/Joint2D.h"

namespace eng {

class FixedJoint2D : public AnchoredJoint2D {
  FT_COMPONENT(FixedJoint2D, AnchoredJoint2D)
 public:
  float frequency() const { return frequency_; }
  void setFrequency(float hz);
  float dampingRatio() const { return dampingRatio_; }
  void setDampingRatio(float r);

  static void Describe(TypeBuilder<FixedJoint2D>& t);

 protected:
  b2Joint* Create(b2Body* own, b2Body* other) override;
  void Refresh() override;

 private:
  float frequency_ = 0;
  float dampingRatio_ = 0;
};

}  // namespace eng
