#pragma once
// A rating view with one OK button that opens the channel's rating page. A second touch
// within half a second only plays the press feedback. `_Close`, when set, closes the view.
#include <vector>

#include "engine/core/Component.h"

namespace ft {

class Rate : public eng::Component {
  FT_COMPONENT(Rate, eng::Component)
  eng::Ref<eng::Object> OK, _Close;
  std::vector<eng::Ref<eng::Object>> _Chinese, _English;

  void Start() override;
  void Touched();
  void Close();

  static void Describe(eng::TypeBuilder<Rate>& t);

 private:
  bool guard_ = true;
};

}  // namespace ft
