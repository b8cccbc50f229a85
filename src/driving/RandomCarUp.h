#pragma once
// Decorative bodies that hop one at a time at random intervals (never the same twice in a row).
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Rigidbody2D.h"

namespace ft {

class RandomCarUp : public eng::Component {
  FT_COMPONENT(RandomCarUp, eng::Component)
  std::vector<eng::Ref<eng::Rigidbody2D>> rigibodys;

  void Start() override;
  static void Describe(eng::TypeBuilder<RandomCarUp>& t);

 private:
  eng::Routine Hop();
};

}  // namespace ft
