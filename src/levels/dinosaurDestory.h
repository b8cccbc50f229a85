#pragma once
// A toy dinosaur on the second floor held up by kinematic parts: the first droplet that
// reaches it while the stage is on that floor lets every part fall.
#include <vector>

#include "engine/core/Component.h"
#include "src/levels/StageFloor.h"

namespace eng {
class Rigidbody2D;
}

namespace ft {

class dinosaurDestory : public eng::Component {
  FT_COMPONENT(dinosaurDestory, eng::Component)
  std::vector<eng::Ref<eng::Rigidbody2D>> rigs;

  void Start() override;
  void OnCollisionEnter2D(const eng::Collision2D& c) override;
  static void Describe(eng::TypeBuilder<dinosaurDestory>& t);
  bool isArmed() const { return armed; }

 private:
  StageLink stage;
  bool armed = true;
};

}  // namespace ft
