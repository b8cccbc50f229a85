#pragma once
// One-line helpers that scenes put on characters and effects.
#include "engine/core/Component.h"

namespace ft {

/// Lets the object's animator run only while the object is on screen.
class AutoAnimatorEnable : public eng::Component {
  FT_COMPONENT(AutoAnimatorEnable, eng::Component)
  void Start() override;
  void OnBecameVisible() override;
  void OnBecameInvisible() override;

 private:
  void SetAnimatorOn(bool on) const;
};

/// Puts the particle system of its object at a sorting order, so effects draw over sprites.
class PaiticleShow : public eng::Component {
  FT_COMPONENT(PaiticleShow, eng::Component)
  int sortingOrder = 0;
  void Start() override;
  static void Describe(eng::TypeBuilder<PaiticleShow>& t);
};

/// Marks an effect whose depth the scene arranges.
class ParticleDepth : public eng::Component {
  FT_COMPONENT(ParticleDepth, eng::Component)
};

/// Marks an object whose physics contacts the scene relays.
class PhysicsContact : public eng::Component {
  FT_COMPONENT(PhysicsContact, eng::Component)
};

}  // namespace ft
