#pragma once
// Sound for animation events of a sprite object: each operation takes the clip name
// (or names) as one text and hands it to the audio service. The "IfVisible" forms play
// only while the object's sprite renderer is seen by a camera.
#include <string>

#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"

namespace ft {

class AE_Audio : public eng::Component {
  FT_COMPONENT(AE_Audio, eng::Component)
 public:
  void PlayKeyed(const std::string& name);
  void PlayKeyedLoop(const std::string& name);
  void PlayOneShot(const std::string& name);
  void PlayKeyedIfVisible(const std::string& name);
  void PlayOneShotIfVisible(const std::string& name);
  /// `names` is split at spaces; one part, chosen uniformly, plays as a one-shot.
  void PlayRandomIfVisible(const std::string& names);
  void StopKeyed(const std::string& name);

  void Awake() override;
  /// The remembered sprite renderer was seen by a camera in the last frame.
  bool visible();

  static void Describe(eng::TypeBuilder<AE_Audio>& t);

 private:
  eng::Ref<eng::SpriteRenderer> renderer_;
};

}  // namespace ft
