/*
 * Places the layer from its own start position plus a share of the camera's total motion, so no
 * error builds up from frame to frame.
 */
#include "src/levels/ParallaxLayer.h"

#include "engine/core/Describe.h"
#include "src/driving/MainCamera.h"

namespace ft {

void ParallaxLayer::Describe(eng::TypeBuilder<ParallaxLayer>& t) {
  t.field("factor", &ParallaxLayer::factor);
  t.field("factorY", &ParallaxLayer::factorY);
}
FT_REGISTER_COMPONENT(ParallaxLayer)

void ParallaxLayer::Start() {
  start_ = transform().position();
  if (eng::Object* camera = maincamera::Object()) {
    cameraStart_ = camera->transform().position();
    anchored_ = true;
  }
}

void ParallaxLayer::LateUpdate() {
  eng::Object* camera = maincamera::Object();
  if (!camera) return;
  // If Start found no camera, motion counts from the first frame that has one.
  if (!anchored_) {
    cameraStart_ = camera->transform().position();
    anchored_ = true;
  }
  // With a factor of 0.5, a camera 10 units to the right moves the layer 5.
  eng::Vec3 moved = camera->transform().position() - cameraStart_;
  transform().setPosition({start_.x + moved.x * factor, start_.y + moved.y * factorY, start_.z});
}

}  // namespace ft
