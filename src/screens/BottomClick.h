#pragma once
// A truck bay of the truck choice: the truck drops into its bay; after 1.5 s a click
// honks, brings the truck to the front, records the colour, makes the truck hop and
// leads to the scene choice. One choice per visit: the first click blocks every bay.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "src/services/Selection.h"

namespace eng {
class Rigidbody2D;
class TweenScale;
class TweenPosition;
}  // namespace eng

namespace ft {

class BottomClick : public eng::Component {
  FT_COMPONENT(BottomClick, eng::Component)
  eng::Ref<eng::Rigidbody2D> CarBody;
  TruckColor clickCar = TruckColor::OrangeCar;
  eng::Ref<eng::TweenScale> ShadowTween;
  bool inputLocked = true;
  std::vector<std::string> HornNames{"car_horn_1", "car_horn_2", "car_horn_3", "car_horn_4"};

  void Start() override;
  void OnClick() override;
  void OnDestroy() override;
  void ChooseTruck();
  /// For a scene event: the truck falls freely.
  void ReleaseBody();

  static void Describe(eng::TypeBuilder<BottomClick>& t);

 private:
  eng::Routine BringToFront();
  eng::Routine Leave();
  void SetOrders(int body, int parts);
  eng::Ref<eng::TweenPosition> drive_;
};

}  // namespace ft
