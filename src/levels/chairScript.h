#pragma once
// A chair by the window of the top floors: the first droplet on `door` turns it over.
#include "engine/core/Component.h"
#include "src/levels/StageFloor.h"

namespace ft {

class chairScript : public eng::Component {
  FT_COMPONENT(chairScript, eng::Component)
  eng::Ref<eng::Object> door;

  void Start() override;
  static void Describe(eng::TypeBuilder<chairScript>& t);

 private:
  void DoorHit(const eng::Collision2D& c);
  eng::Routine TurnDoor();

  StageLink stage;
  bool armed = false;
};

}  // namespace ft
