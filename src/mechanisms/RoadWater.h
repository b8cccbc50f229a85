#pragma once
// Water props of the roads. SmallWater is a drop that bursts when the truck drives into it
// and lets out 5 to 7 droplets (waterRandomRun) that hop away and then fly into the truck
// with a gold flash; several arriving together give one "indextouch". WaterCommpentShow
// shows a water house when the truck arrives, WaterStateCollider marks the truck as driving
// in water, and WaterRotateMuTouMusic creaks when the truck hits it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace eng {
class Animator;
}

namespace ft {

class CarMove;

class SmallWater : public eng::Component {
  FT_COMPONENT(SmallWater, eng::Component)
  eng::TemplatePtr water;  // the droplet pickup

  void Start() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  bool isArmed() const { return armed; }

  static void Describe(eng::TypeBuilder<SmallWater>& t);

 private:
  eng::Ref<eng::Animator> animator;
  eng::Ref<eng::Object> carBehind;
  bool armed = false;
};

class waterRandomRun : public eng::Component {
  FT_COMPONENT(waterRandomRun, eng::Component)
  eng::Ref<eng::Object> player;  // the truck's rear body
  eng::Ref<CarMove> Xcarmove;

  void Start() override;
  /// The hop's completion message.
  void AnimationEnd(std::string text);

  static void Describe(eng::TypeBuilder<waterRandomRun>& t);

 private:
  eng::Routine FlyIntoTruck(float duration);
  eng::Ref<eng::Object> gold;
};

class WaterCommpentShow : public eng::Component {
  FT_COMPONENT(WaterCommpentShow, eng::Component)
  eng::Ref<eng::Object> WaterHouse;

  void Start() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void WarterHouseClose();

  static void Describe(eng::TypeBuilder<WaterCommpentShow>& t);
};

class WaterStateCollider : public eng::Component {
  FT_COMPONENT(WaterStateCollider, eng::Component)
  void Start() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;

 private:
  eng::Ref<eng::Object> carBody;
};

class WaterRotateMuTouMusic : public eng::Component {
  FT_COMPONENT(WaterRotateMuTouMusic, eng::Component)
  void OnCollisionEnter2D(const eng::Collision2D& c) override;
};

}  // namespace ft
