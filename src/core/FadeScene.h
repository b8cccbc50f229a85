#pragma once
// The white overlay that covers scene changes ("Fade Scene"): one persistent object,
// alpha moving by 3 per second of game time towards covered (+1) or clear (-1).
#include "engine/core/Component.h"

namespace ft {

class FadeScene : public eng::Component {
  FT_COMPONENT(FadeScene, eng::Component)
  float alpha = 0;
  float direction = 1;

  /// The overlay, made (and kept across scenes) on first use.
  static FadeScene* GetOrCreate();
  void Begin(float startAlpha, float newDirection);
  /// Advances the alpha by one frame of game time.
  void Step(float gameDeltaTime);

  void OnGUI() override;
};

}  // namespace ft
