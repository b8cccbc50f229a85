#pragma once
// Scene triggers that steer the truck without a finger: the left border brakes it, the
// right border opens a second after the first bump, the auto-drive pulls it right, the
// boost speeds it up, and the hint button fades when the truck arrives.
#include "engine/core/Component.h"

namespace ft {

class LeftBorder : public eng::Component {
  FT_COMPONENT(LeftBorder, eng::Component)
  void OnCollisionEnter2D(const eng::Collision2D& c) override;
};

class RightBorder : public eng::Component {
  FT_COMPONENT(RightBorder, eng::Component)
  void OnCollisionEnter2D(const eng::Collision2D& c) override;

 private:
  eng::Routine OpenLater();
  bool opening_ = false;
};

class RightAutoMove : public eng::Component {
  FT_COMPONENT(RightAutoMove, eng::Component)
  void OnTriggerEnter2D(eng::Collider2D& other) override;
};

class AddSpeedCollider : public eng::Component {
  FT_COMPONENT(AddSpeedCollider, eng::Component)
  float AddSpeed = 3;
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  static void Describe(eng::TypeBuilder<AddSpeedCollider>& t);
};

class GuideButtonTrigger : public eng::Component {
  FT_COMPONENT(GuideButtonTrigger, eng::Component)
  eng::Ref<eng::Object> _GuideButton;
  bool fired = false;
  void Start() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  static void Describe(eng::TypeBuilder<GuideButtonTrigger>& t);
};

}  // namespace ft
