#pragma once
// The end of a test road (trigger): once the cab has crossed it and `quitAfter` seconds
// have passed, the run ends, so a scripted drive stops by itself with the truck in view.
// A negative `quitAfter` only records the arrival.
#include "engine/core/Component.h"

namespace ft {

class FinishLine : public eng::Component {
  FT_COMPONENT(FinishLine, eng::Component)
  float quitAfter = 1.5f;
  bool reached = false;

  void OnTriggerEnter2D(eng::Collider2D& other) override;

  static void Describe(eng::TypeBuilder<FinishLine>& t) {
    t.field("quitAfter", &FinishLine::quitAfter);
    t.field("reached", &FinishLine::reached);
  }

 private:
  eng::Routine QuitLater();
};

}  // namespace ft
