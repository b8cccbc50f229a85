#pragma once
// Drifting clouds. CloudMove slides a row of clouds right and wraps them between two
// local borders. CloudSmartMove keeps one cloud in a band around the camera: when it
// leaves the band it comes back at the other edge, and three times in ten it first hides
// for 3 s and then shows again at that edge.
#include <vector>

#include "engine/core/Component.h"

namespace eng {
class SpriteRenderer;
}

namespace ft {

class CloudMove : public eng::Component {
  FT_COMPONENT(CloudMove, eng::Component)
  std::vector<eng::Ref<eng::Object>> Clouds;
  float LeftBorder = 0, RightBorder = 0;  // local x

  void FixedUpdate() override;
  static void Describe(eng::TypeBuilder<CloudMove>& t);
};

class CloudSmartMove : public eng::Component {
  FT_COMPONENT(CloudSmartMove, eng::Component)
  float _MoveWidth = 80;
  float _MinSpeed = 0.1f, _MaxSpeed = 0.5f;

  void Start() override;
  void FixedUpdate() override;
  bool isHidden() const { return hidden; }
  static constexpr float kHideSeconds = 3;

  static void Describe(eng::TypeBuilder<CloudSmartMove>& t);

 private:
  /// Places the cloud at the band's right (+1) or left (-1) edge with a new speed and size.
  void PlaceAtEdge(int side);
  /// The band is as wide as the view: its width scales with the screen's shape.
  void FitBandToScreen();
  void Renew();
  void Reappear(int side);

  float speed = 0;
  float heightOffset = 0;
  float bandAspect = 1.3333334f;  // the shape _MoveWidth is for; the content's is 4:3
  bool hidden = false;
  eng::Ref<eng::SpriteRenderer> sprite;
  eng::Ref<eng::Object> cameraObject;
};

}  // namespace ft
