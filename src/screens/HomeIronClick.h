#pragma once
// The title's second button (the sign by the fire station): starts the title's music and
// fire crackle, shows its Chinese picture in Chinese, and on the first click pops and
// leads to the truck choice.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"

namespace ft {

class HomeIronClick : public eng::Component {
  FT_COMPONENT(HomeIronClick, eng::Component)
  eng::Ref<eng::SpriteRenderer> render;
  std::shared_ptr<eng::Sprite> ChineseSp;
  bool clicked = false;

  void Start() override;
  void OnClick() override;

  static void Describe(eng::TypeBuilder<HomeIronClick>& t);

 private:
  eng::Routine PopAndGo();
};

}  // namespace ft
