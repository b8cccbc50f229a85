#pragma once
// Ground contact of one wheel: set while its collider touches anything.
#include "engine/core/Component.h"

namespace ft {

class BeWheel : public eng::Component {
  FT_COMPONENT(BeWheel, eng::Component)
  bool IsStayGround = false;

  void OnCollisionEnter2D(const eng::Collision2D&) override { IsStayGround = true; }
  void OnCollisionStay2D(const eng::Collision2D&) override { IsStayGround = true; }
  void OnCollisionExit2D(const eng::Collision2D&) override { IsStayGround = false; }

  static void Describe(eng::TypeBuilder<BeWheel>& t);
};

}  // namespace ft
