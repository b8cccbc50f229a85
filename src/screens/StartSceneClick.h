#pragma once
// A scene card of the scene choice: a click grows the card, records the scene and,
// when the growing ends, leads to the departure. The last card clicked wins.
#include <string>

#include "engine/core/Component.h"
#include "src/services/Selection.h"

namespace eng {
class TweenScale;
}

namespace ft {

class StartSceneClick : public eng::Component {
  FT_COMPONENT(StartSceneClick, eng::Component)
  SceneNumber selectscene = SceneNumber::Scene1;
  std::string ClickMusic;

  void Start() override;
  void OnClick() override;

  static void Describe(eng::TypeBuilder<StartSceneClick>& t);

 private:
  eng::Ref<eng::TweenScale> grow_;
};

}  // namespace ft
