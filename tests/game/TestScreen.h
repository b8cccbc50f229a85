#pragma once
// A stand-in screen of the game: it starts a looping sound and has a button whose lock a
// delayed call re-arms, so a test can tell a complete scene from a cleared one.
#include <string>

#include "engine/core/Component.h"

namespace ft::test {

class TestScreen : public eng::Component {
  FT_COMPONENT(TestScreen, eng::Component)
  std::string loop = "engine_loop_high";
  bool locked = false;

  void Start() override;
  /// A touch of the screen's button: false while its lock holds.
  bool Press();

  static void Describe(eng::TypeBuilder<TestScreen>& t);
};

}  // namespace ft::test
