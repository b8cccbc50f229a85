/*
 * Opens the privacy and contact views from their buttons and drives the views themselves. A touch
 * goes through Touched, which picks the template for the language, to SupportButton::Press, which
 * guards and gives feedback, and on to OpenSupportView, which builds the view under the UI root.
 * There an optional callback fills the new view before the back key learns of it. The App's
 * services are looked up at each use and tested for null.
 */
#include "src/support/SupportViews.h"

#include "engine/core/Application.h"
#include "engine/core/Describe.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "src/core/App.h"
#include "src/core/MgrPrefab.h"
#include "src/core/MgrTool.h"
#include "src/screens/Detection.h"
#include "src/screens/QuitApp.h"
#include "src/services/MgrAudio.h"
#include "src/services/MgrLanguage.h"
#include "src/support/KidLock.h"

namespace ft {

FT_REGISTER_COMPONENT(SupportButton)
FT_REGISTER_COMPONENT(PrivacyButton)
FT_REGISTER_COMPONENT(ContactUs)
FT_REGISTER_COMPONENT(PrivacyPolicy)
FT_REGISTER_COMPONENT(AppConnet)

namespace {
// A missing language service counts as not Chinese, so callers fall back to the English objects
// and templates.
bool InChinese() {
  MgrLanguage* language = App::GetLanguage("the support views");
  return language && language->GetLanguageType() == LanguageType::Chinese;
}

// Scene fields may be left empty, so a null target is skipped. The actions passed in capture their
// component's `this`, so the handler is added under that owner.
void OnTouch(eng::Object* target, eng::Component* owner, std::function<void()> action) {
  if (!target) return;
  eng::UIEventListener::Get(target)->onClick.Add(owner, [action = std::move(action)](eng::Object*) { action(); });
}

// Other UIRoot components are passed over: only one on an object named exactly "UI Root" counts,
// and without it the result is null.
eng::Object* SceneUIRoot() {
  for (auto* root : eng::Engine::Get().world().FindObjectsOfType<eng::UIRoot>())
    if (root->name() == "UI Root") return root->gameObject();
  return nullptr;
}
}  // namespace

void SupportButton::Describe(eng::TypeBuilder<SupportButton>& t) { t.field("_Center", &SupportButton::_Center); }

void SupportButton::Press(const std::string& templateName, OnOpened onOpened) {
  if (!guard_) return;
  // Closed before the view opens: a touch at 0 s opens it, one at 0.3 s returns above without
  // sound or pop, one at 0.6 s opens it again.
  guard_ = false;
  // Without the timer there is no guard against a second quick touch.
  if (MgrTool* tool = App::GetTool(*this)) {
    // The button can be gone when the delay ends, so the call holds an eng::Ref and tests it
    // instead of using `this`.
    tool->DelayCall(0.5f, [self = eng::Ref<SupportButton>(this)] {
      if (self) self->guard_ = true;
    });
    tool->PopMedium(_Center.get());
  } else {
    // No delayed call will open the guard here, so it is opened at once; otherwise the button
    // would answer a single touch only.
    guard_ = true;
  }
  if (MgrAudio* audio = App::GetAudio(*this)) audio->PlayMultAudio("button_press");
  OpenSupportView(templateName, std::move(onOpened));
}

void OpenSupportView(const std::string& templateName, SupportButton::OnOpened onOpened) {
  eng::Object* root = SceneUIRoot();
  MgrPrefab* prefabs = App::GetPrefab("the support views");
  if (!root || !prefabs) {
    eng::Log::Warning("no UI Root or prefab service to open \"" + templateName + "\"");
    return;
  }
  prefabs->InstantiateView(root, templateName, [onOpened](eng::Object* view) {
    if (!view) return;
    // The callback comes first, so the view is filled in before it is registered. QuitApp is
    // searched only now, and a scene without one leaves the view unregistered.
    if (onOpened) onOpened(*view);
    if (auto* back = eng::Engine::Get().world().FindObjectOfType<QuitApp>()) back->RegisterView(view);
  });
}

void PrivacyButton::Describe(eng::TypeBuilder<PrivacyButton>& t) {
  t.field("_OK", &PrivacyButton::_OK)
      .field("_Chinese", &PrivacyButton::_Chinese)
      .field("_English", &PrivacyButton::_English)
      .field("_ChineseTr", &PrivacyButton::_ChineseTr)
      .field("_Korean", &PrivacyButton::_Korean)
      .field("_Japanese", &PrivacyButton::_Japanese)
      .field("_French", &PrivacyButton::_French)
      .field("_Russian", &PrivacyButton::_Russian)
      .field("_Spanish", &PrivacyButton::_Spanish)
      .field("_German", &PrivacyButton::_German);
  t.method("Touched", &PrivacyButton::Touched);
}

void PrivacyButton::Start() {
  Detection::PlaceOnWideScreen(_OK.get(), {-225, -49, 0});
  bool chinese = InChinese();
  // Only the object that is shown gets the click handler. It is chosen once here, while Touched
  // asks for the language again at every touch.
  eng::Object* shown = chinese ? _Chinese.get() : _English.get();
  if (_Chinese) _Chinese->SetActive(chinese);
  if (_English) _English->SetActive(!chinese);
  OnTouch(shown, this, [this] { Touched(); });
}

void PrivacyButton::Touched() { Press(InChinese() ? "privacy_chinese" : "privacy_english"); }

void ContactUs::Describe(eng::TypeBuilder<ContactUs>& t) {
  t.field("_Chinese", &ContactUs::_Chinese)
      .field("_English", &ContactUs::_English)
      .field("_Button", &ContactUs::_Button)
      .field("_OK", &ContactUs::_OK);
  t.method("Touched", &ContactUs::Touched);
}

void ContactUs::Start() {
  Detection::PlaceOnWideScreen(_OK.get(), {-125, -49, 0});
  bool chinese = InChinese();
  if (_Chinese) _Chinese->SetActive(chinese);
  if (_English) _English->SetActive(!chinese);
  OnTouch(_Button.get(), this, [this] { Touched(); });
}

void ContactUs::Touched() {
  Press(InChinese() ? "contactus_cn" : "contactus_en", [](eng::Object& view) {
    eng::Object* address = view.Find("Panel/Address");
    auto* text = address ? address->GetComponent<eng::UILabel>() : nullptr;
    // The template's own text stays when the label or the App is missing.
    if (text && App::Instance()) text->text = App::Instance()->_ContactMail;
  });
}

void PrivacyPolicy::Describe(eng::TypeBuilder<PrivacyPolicy>& t) {
  t.field("_CloseButton", &PrivacyPolicy::_CloseButton)
      .field("_Mask", &PrivacyPolicy::_Mask)
      .field("_UrlButton", &PrivacyPolicy::_UrlButton)
      .field("_Url", &PrivacyPolicy::_Url);
  t.method("Close", &PrivacyPolicy::Close).method("OpenOnline", &PrivacyPolicy::OpenOnline);
}

void PrivacyPolicy::Start() {
  OnTouch(_CloseButton.get(), this, [this] { Close(); });
  OnTouch(_Mask.get(), this, [this] { Close(); });
  OnTouch(_UrlButton.get(), this, [this] { OpenOnline(); });
}

void PrivacyPolicy::Close() {
  if (MgrPrefab* prefabs = App::GetPrefab(*this))
    prefabs->DestroyView(gameObject(), 0);
  else
    eng::Object::Destroy(gameObject());
}

void PrivacyPolicy::OpenOnline() {
  // The view's own _Url wins over the App's _PrivacyUrl. The lambda below copies the result, so
  // opening it needs nothing from this view afterwards.
  std::string url = !_Url.empty() ? _Url : App::Instance() ? App::Instance()->_PrivacyUrl : "";
  WithKidLock([url] { eng::Application::OpenURL(url); });
}

void AppConnet::Describe(eng::TypeBuilder<AppConnet>& t) {
  t.field("_Chiese", &AppConnet::_Chiese)
      .field("_ChieseTr", &AppConnet::_ChieseTr)
      .field("_Japan", &AppConnet::_Japan)
      .field("_English", &AppConnet::_English)
      .field("_Korean", &AppConnet::_Korean);
}

void AppConnet::Start() {
  // However the scene was saved, the chosen set starts as connecting, with its success object off.
  // The other sets stay as the scene has them.
  Connet& shown = InChinese() ? _Chiese : _English;
  if (shown._Conneting) shown._Conneting->SetActive(true);
  if (shown._ConnetSuccessful) shown._ConnetSuccessful->SetActive(false);
}

void Connet::Describe(eng::StructBuilder<Connet>& b) {
  b.field("_Conneting", &Connet::_Conneting);
  b.field("_ConnetSuccessful", &Connet::_ConnetSuccessful);
}

}  // namespace ft
