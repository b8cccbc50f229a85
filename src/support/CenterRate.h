#pragma once
// The rating invitation in the middle of a screen: it counts the screen's starts in
// "CenterRateInterval" and shows once the count passes `_Num`; an answer (OK or later)
// sets the count back to -7, so it asks again only after several more starts.
// Never on the Google and Apple channels, whose stores ask by themselves.
#include <vector>

#include "engine/core/Component.h"

namespace ft {

class CenterRate : public eng::Component {
  FT_COMPONENT(CenterRate, eng::Component)
  using Objects = std::vector<eng::Ref<eng::Object>>;
  eng::Ref<eng::Object> _All, _OK, _Late;
  Objects _Platforms;  // the store badges: Google, Amazon, HuaWei
  Objects _Chinese, _ChineseTr, _English;
  int _Num = 2;
  bool _First = false;

  static constexpr const char* kCounterKey = "CenterRateInterval";
  static constexpr int kAfterAnswer = -7;

  void Start() override;
  void OK();
  void Late();

  static void Describe(eng::TypeBuilder<CenterRate>& t);

 private:
  void ShowPrompt();
  void Answered();
};

}  // namespace ft
