/*
 * Holds the online services back on the HuaWeiFree channel until the privacy question is settled;
 * on other channels it only hides its view. Start branches on the language: outside Chinese the
 * services start after two seconds without a question, otherwise AskOrStart follows after three.
 * That either finds an earlier consent or pauses the game and shows the question. Agree stores the
 * consent, resumes the game and starts the services, while Refuse quits.
 */
#include "src/support/PrivacyView.h"

#include "engine/core/Application.h"
#include "engine/core/Describe.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/input/UIEventListener.h"
#include "src/core/App.h"
#include "src/core/MgrTool.h"
#include "src/services/MgrLanguage.h"
#include "src/support/KidLock.h"
#include "src/support/OnlineServices.h"

namespace ft {

FT_REGISTER_COMPONENT(PrivacyView)

void PrivacyView::Describe(eng::TypeBuilder<PrivacyView>& t) {
  t.field("_View", &PrivacyView::_View)
      .field("_Agree", &PrivacyView::_Agree)
      .field("_Refuse", &PrivacyView::_Refuse)
      .field("_Url", &PrivacyView::_Url)
      .field("m_url", &PrivacyView::m_url);
  t.method("Agree", &PrivacyView::Agree)
      .method("Refuse", &PrivacyView::Refuse)
      .method("OpenPolicy", &PrivacyView::OpenPolicy);
}

void PrivacyView::Start() {
  if (_View) _View->SetActive(false);
  App* root = App::Instance();
  if (!root || root->_ExportType != StoreChannel::HuaWeiFree) return;
  MgrLanguage* languages = App::GetLanguage(*this);
  LanguageType language = languages ? languages->GetLanguageType() : LanguageType::English;
  MgrTool* tool = App::GetTool(*this);
  // Without the timer neither branch runs: no question appears and this view starts no services.
  if (!tool) return;
  // The delayed calls hold this reference and test it, since the view may be destroyed while they
  // wait.
  eng::Ref<PrivacyView> self(this);
  if (language != LanguageType::Chinese && language != LanguageType::ChineseTraditional) {
    tool->DelayCall(2.0f, [self] {
      if (!self) return;
      eng::Log::Info("其他语言");
      StartOnlineServices();
    });
    return;
  }
  tool->DelayCall(3.0f, [self] {
    if (self) self->AskOrStart();
  });
}

void PrivacyView::AskOrStart() {
  // The key's presence is the consent; its text is not read.
  if (eng::Engine::Get().prefs().HasKey(kConsentKey)) {
    StartOnlineServices();
    return;
  }
  if (_View) _View->SetActive(true);
  // Pauses everything that follows the time scale. Each way out of the question must undo this or
  // end the game: Agree sets the scale back to 1 and Refuse quits.
  eng::Time::setTimeScale(0);
  // The handles of both answers are kept because Agree removes them. The policy link's is not, so
  // it can be opened repeatedly while the question stands.
  if (_Agree)
    agreeHandler_ = eng::UIEventListener::Get(_Agree.get())->onClick.Add(this, [this](eng::Object*) { Agree(); });
  if (_Refuse)
    refuseHandler_ = eng::UIEventListener::Get(_Refuse.get())->onClick.Add(this, [this](eng::Object*) { Refuse(); });
  if (_Url) eng::UIEventListener::Get(_Url.get())->onClick.Add(this, [this](eng::Object*) { OpenPolicy(); });
}

void PrivacyView::Agree() {
  eng::Log::Info("同意");
  // The first touch takes both answers away, so a second quick touch does nothing.
  if (_Refuse) eng::UIEventListener::Get(_Refuse.get())->onClick.Remove(refuseHandler_);
  if (_Agree) eng::UIEventListener::Get(_Agree.get())->onClick.Remove(agreeHandler_);
  // Stored before the closing delay, so the answer is kept even if the game ends within that
  // second.
  eng::Engine::Get().prefs().SetString(kConsentKey, "true");
  // Time and services are restored even if the view is already gone; only the destruction needs it
  // to exist.
  auto close = [self = eng::Ref<PrivacyView>(this)] {
    eng::Time::setTimeScale(1);
    StartOnlineServices();
    if (self) eng::Object::Destroy(self->gameObject());
  };
  // Without the timer the view closes at once: the paused game never stays frozen.
  if (MgrTool* tool = App::GetTool(*this)) {
    tool->PopMedium(_Agree.get(), 0, true);
    tool->DelayCall(1.0f, close, true);
  } else {
    close();
  }
}

// Nothing is stored, so the question comes back on the next start.
void PrivacyView::Refuse() {
  eng::Log::Info("拒绝");
  eng::Application::Quit();
}

// The view's own address wins over the root's, and without either the text is empty. The time
// scale is left alone, so a game paused by the question stays paused.
void PrivacyView::OpenPolicy() {
  eng::Log::Info("跳转");
  // Every page that leaves the game waits behind the gate, this one too.
  std::string url = !m_url.empty() ? m_url : App::Instance() ? App::Instance()->_PrivacyUrl : "";
  WithKidLock([url] { eng::Application::OpenURL(url); });
}

}  // namespace ft
