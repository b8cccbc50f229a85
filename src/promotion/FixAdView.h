#pragma once
// Fits the promotion panel's scrolling region to the screen below its title bar.
#include "engine/core/Component.h"

namespace ft {

class FixAdView : public eng::Component {
  FT_COMPONENT(FixAdView, eng::Component)
 public:
  float m_TitleHeight = 60;

  void Start() override;

  static void Describe(eng::TypeBuilder<FixAdView>& t);
};

}  // namespace ft
