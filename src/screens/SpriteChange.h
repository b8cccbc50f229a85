#pragma once
// The chosen truck in the fire station: the scene's animation calls OrderChange when the
// truck should roll out; a touch on the truck sets off at once. Either way the horn
// sounds and, `time` seconds later, the chosen level loads (once: the transition service
// refuses a second request).
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "src/core/MgrLevel.h"
#include "src/services/Selection.h"

namespace eng {
class Animator;
class TweenPosition;
}  // namespace eng

namespace ft {

class SpriteChange : public eng::Component {
  FT_COMPONENT(SpriteChange, eng::Component)
  eng::Ref<eng::TweenPosition> Twcar;
  eng::Ref<eng::Animator> logoCharacterAnimator;
  float time = 1;  // seconds between the horn and the level load
  bool departStarted = false;
  std::vector<std::string> JumpSounds{"cartoon_jump_1", "cartoon_jump_2"};

  static constexpr float kAnimatorSpeed = 1.5f;
  static constexpr int kOrderOnRoad = 89;

  struct LevelChoice {
    const char* scene;
    TransitionKind kind;
  };
  /// The level a scene number leads to; anything outside 1..6 is the first level.
  static LevelChoice LevelFor(SceneNumber scene);
  /// The scene number whose level is `scene`, or none for a scene that is no level.
  static std::optional<SceneNumber> SceneNumberOf(const std::string& scene);

  void Start() override;
  void OrderChange();
  void PlayJumpAudio();
  void PlaySlowDownAudio();
  void CarStaring();

  static void Describe(eng::TypeBuilder<SpriteChange>& t);

 private:
  void OnFingerDown(eng::Vec2 screen);
  bool IsMine(eng::Object* hit) const;
  eng::Routine Depart();
};

}  // namespace ft
