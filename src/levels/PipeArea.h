#pragma once
// The inside of a pipe: droplets that enter leave the water layer, so they push one another
// along like a real stream (water does not collide with water), and become water again on
// leaving. The first droplet also shows the pipe's outside pictures. Only the droplets it
// took off the water layer go back to it: anything else on layer 0 stays what it is.
#include <vector>

#include "engine/core/Component.h"

namespace ft {

class PipeArea : public eng::Component {
  FT_COMPONENT(PipeArea, eng::Component)
  eng::Ref<eng::Object> outsideSprite;
  eng::Ref<eng::Object> outsideSprite2;

  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void OnTriggerExit2D(eng::Collider2D& other) override;
  static void Describe(eng::TypeBuilder<PipeArea>& t);

 private:
  std::vector<eng::Ref<eng::Object>> inside_;
};

}  // namespace ft
