#pragma once
// The consent notice of the HuaWei channel: in Chinese, on first use, the game stands
// still behind it until the family agrees (kept in "PrivacyView") or refuses (the game
// ends). The online services start only after consent; in other languages after 2 s.
#include <string>

#include "engine/core/Component.h"

namespace ft {

class PrivacyView : public eng::Component {
  FT_COMPONENT(PrivacyView, eng::Component)
  eng::Ref<eng::Object> _View, _Agree, _Refuse, _Url;
  std::string m_url;

  static constexpr const char* kConsentKey = "PrivacyView";

  void Start() override;
  void Agree();
  void Refuse();
  void OpenPolicy();

  static void Describe(eng::TypeBuilder<PrivacyView>& t);

 private:
  void AskOrStart();
  int agreeHandler_ = 0, refuseHandler_ = 0;
};

}  // namespace ft
