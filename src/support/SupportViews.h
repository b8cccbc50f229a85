#pragma once
// The privacy and contact buttons of a screen and the views they open. Each button opens
// its view in the player's language under the scene's UI root and hands it to the back
// key; a second press within half a second is ignored.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace ft {

/// What the privacy and contact buttons share: the press guard, the feedback, the view.
class SupportButton : public eng::Component {
  FT_COMPONENT(SupportButton, eng::Component)
 public:
  eng::Ref<eng::Object> _Center;  // gets the press feedback

  using OnOpened = std::function<void(eng::Object& view)>;
  /// Opens `templateName` under the UI root, once per half second.
  void Press(const std::string& templateName, OnOpened onOpened = nullptr);
  static void Describe(eng::TypeBuilder<SupportButton>& t);

 private:
  bool guard_ = true;
};

/// Opens `templateName` under the scene's UI root and hands it to the back key.
void OpenSupportView(const std::string& templateName, SupportButton::OnOpened onOpened = nullptr);

class PrivacyButton : public SupportButton {
  FT_COMPONENT(PrivacyButton, SupportButton)
  eng::Ref<eng::Object> _OK;
  eng::Ref<eng::Object> _Chinese, _English;
  eng::Ref<eng::Object> _ChineseTr, _Korean, _Japanese, _French, _Russian, _Spanish, _German;

  void Start() override;
  void Touched();
  static void Describe(eng::TypeBuilder<PrivacyButton>& t);
};

class ContactUs : public SupportButton {
  FT_COMPONENT(ContactUs, SupportButton)
  eng::Ref<eng::Object> _Chinese, _English, _Button, _OK;

  void Start() override;
  void Touched();
  static void Describe(eng::TypeBuilder<ContactUs>& t);
};

/// The privacy policy's text as a view: closed by its button or a touch outside; the
/// full policy online through the parental gate.
class PrivacyPolicy : public eng::Component {
  FT_COMPONENT(PrivacyPolicy, eng::Component)
  eng::Ref<eng::Object> _CloseButton, _Mask, _UrlButton;
  std::string _Url;

  void Start() override;
  void Close();
  void OpenOnline();
  static void Describe(eng::TypeBuilder<PrivacyPolicy>& t);
};

struct Connet {
  eng::Ref<eng::Object> _Conneting, _ConnetSuccessful;
  static void Describe(eng::StructBuilder<Connet>& b);
};

/// A "connecting" sign in the player's language.
class AppConnet : public eng::Component {
  FT_COMPONENT(AppConnet, eng::Component)
  Connet _Chiese, _ChieseTr, _Japan, _English, _Korean;

  void Start() override;
  static void Describe(eng::TypeBuilder<AppConnet>& t);
};

}  // namespace ft
