#pragma once
// The victory display: the cheer, then its three stars pop one after another (their scale
// tweens are switched on 0.5 s apart); the display's animation calls the star operations.
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/UITweens.h"

namespace ft {

class VictoryAudio : public eng::Component {
  FT_COMPONENT(VictoryAudio, eng::Component)
  eng::Ref<eng::TweenScale> startScal1, startScal2, startScal3;
  std::vector<eng::Ref<eng::Object>> _Stars;

  void Start() override;
  void PlayAddStarMusic();
  void OpenStar01() { OpenStar(0); }
  void OpenStar02() { OpenStar(1); }
  void OpenStar03() { OpenStar(2); }

  static void Describe(eng::TypeBuilder<VictoryAudio>& t);

 private:
  void OpenStar(std::size_t index);
};

}  // namespace ft
