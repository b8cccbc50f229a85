#pragma once
// The dinosaurs of the fire scenes: the rescued ones call when their animation says so, the
// ones waiting in the building blink and call, the driver fidgets and cheers, and the
// passenger sits still while the truck drives and fidgets while it stands.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/render/Renderer.h"

namespace ft {

class SaveDinasourCall : public eng::Component {
  FT_COMPONENT(SaveDinasourCall, eng::Component)
  std::string AudioName = "cute_dino_01";
  eng::Ref<eng::Renderer> render;

  void SaveHappyCall();
  void PlayCallIfVisible();

  static void Describe(eng::TypeBuilder<SaveDinasourCall>& t);
};

class CallAndEyes : public eng::Component {
  FT_COMPONENT(CallAndEyes, eng::Component)
  std::string audioName;

  void Start() override;
  void PlayCallSound();

  static void Describe(eng::TypeBuilder<CallAndEyes>& t);

 private:
  eng::Routine CallOrBlink();
  eng::Animator* animator_ = nullptr;
  float callTimer = 0, nextCallDelay = 0;
};

class AllsoaurusAnimation : public eng::Component {
  FT_COMPONENT(AllsoaurusAnimation, eng::Component)
  int PlayAnimationtime = 2;
  int PlayCallTime = 8;

  void Start() override;
  void FixedUpdate() override;
  void OpenMouseMusic();
  void HappyCallAudio();
  void VictoryAudio();
  /// Draws the next gesture delay, then one of the first `cases` gestures.
  void PlayRandomGesture(int cases);

  static void Describe(eng::TypeBuilder<AllsoaurusAnimation>& t);

 private:
  eng::Animator* animator_ = nullptr;
  eng::Renderer* sprite_ = nullptr;
  float gestureTimer_ = 0, callTimer_ = 0;
};

class Stegosaurus : public eng::Component {
  FT_COMPONENT(Stegosaurus, eng::Component)
  void Start() override;
  void Update() override;
  void PlayAha();

  static void Describe(eng::TypeBuilder<Stegosaurus>& t);

 private:
  bool TruckDriving() const;
  eng::Animator* animator_ = nullptr;
  float idleTimer_ = 0;
  int idleDelay_ = 0;
  bool delayDue_ = true;
};

}  // namespace ft
