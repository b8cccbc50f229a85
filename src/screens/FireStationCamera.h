#pragma once
// The departure scene's camera: rings the station bell, shows the chosen truck and the
// two characters' colour reactions, glides to point A, then down to point B once the
// logo character has landed.
#include <vector>

#include "engine/core/Component.h"

namespace eng {
class Animator;
class TweenRotation;
}  // namespace eng

namespace ft {

class FireStationCamera : public eng::Component {
  FT_COMPONENT(FireStationCamera, eng::Component)
  /// One object per truck; each name contains its colour name ("Pink Truck").
  std::vector<eng::Ref<eng::Object>> Cars;
  eng::Ref<eng::Animator> ZudoredoAnimator;
  eng::Ref<eng::Object> logoCharacter;
  /// The swinging sign, stopped after 4 s.
  eng::Ref<eng::TweenRotation> Ts;
  eng::Vec3 pointA{-0.94f, 3.7f, 0};
  eng::Vec3 pointB{4.77f, -5, 0};

  static constexpr float kSpeedToA = 5, kSpeedToB = 10;  // world units per second
  static constexpr float kArrived = 0.02f;

  void Start() override;
  /// Activates the chosen colour's trucks and sets that colour's trigger on both characters.
  void ShowChosenTruck();

  static void Describe(eng::TypeBuilder<FireStationCamera>& t);

 private:
  eng::Routine MoveToPointA();
  eng::Routine MoveToPointB();
  /// One physics step's move towards `target`; true once within kArrived of it.
  bool StepTowards(eng::Vec3 target, float speed);
  eng::Ref<eng::Animator> logoAnimator_;
};

}  // namespace ft
