/*
 * Counts the starts of a screen and shows a rating prompt once the stored count passes _Num. Start
 * reads the counter, decides and writes it back; ShowPrompt selects the texts and connects the two
 * buttons after a pause. Both answers end in Answered, which sets the counter below zero and
 * removes the prompt.
 */
#include "src/support/CenterRate.h"

#include <string>

#include "engine/core/Describe.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/input/UIEventListener.h"
#include "src/core/App.h"
#include "src/core/MgrTool.h"
#include "src/services/MgrLanguage.h"
#include "src/support/KidLock.h"

namespace ft {

FT_REGISTER_COMPONENT(CenterRate)

void CenterRate::Describe(eng::TypeBuilder<CenterRate>& t) {
  t.field("_All", &CenterRate::_All)
      .field("_OK", &CenterRate::_OK)
      .field("_Late", &CenterRate::_Late)
      .field("_Platforms", &CenterRate::_Platforms)
      .field("_Chinese", &CenterRate::_Chinese)
      .field("_ChineseTr", &CenterRate::_ChineseTr)
      .field("_English", &CenterRate::_English)
      .field("_Num", &CenterRate::_Num)
      .field("_First", &CenterRate::_First);
  t.method("OK", &CenterRate::OK).method("Late", &CenterRate::Late);
}

namespace {
void SetAll(const CenterRate::Objects& objects, bool active) {
  for (auto& o : objects)
    if (o) o->SetActive(active);
}

/// Which store badge a channel shows: Amazon 1, HuaWei 2, none for the rest.
int BadgeOf(StoreChannel channel) {
  // The result is an index into _Platforms. No index equals -1, so the remaining channels have
  // every badge switched off.
  switch (channel) {
    case StoreChannel::AmazonFree:
    case StoreChannel::AmazonPaid: return 1;
    case StoreChannel::HuaWeiFree:
    case StoreChannel::HuaWeiPaid: return 2;
    default: return -1;
  }
}
}  // namespace

void CenterRate::Start() {
  // Hidden before any early return, so a missing root or an excluded channel leaves no prompt on
  // screen.
  if (_All) _All->SetActive(false);
  App* root = App::Instance();
  if (!root) return;
  StoreChannel channel = root->_ExportType;
  if (channel == StoreChannel::GoogleFree || channel == StoreChannel::GooglePaid || channel == StoreChannel::ApplePay)
    return;
  int badge = BadgeOf(channel);
  for (size_t i = 0; i < _Platforms.size(); ++i)
    if (_Platforms[i]) _Platforms[i]->SetActive(int(i) == badge);

  eng::Prefs& prefs = eng::Engine::Get().prefs();
  int counter = prefs.GetInt(kCounterKey, 0);
  eng::Log::Info(std::to_string(counter));
  // The count is compared before it is raised. With _Num at 2, the values 0, 1 and 2 stay silent
  // and the fourth start, reading 3, shows the prompt. After an answer, -7 to 2 are ten silent
  // starts and the eleventh asks again. An unanswered prompt returns on the next start, as the
  // count keeps growing.
  if (_Num < counter) ShowPrompt();
  prefs.SetInt(kCounterKey, counter + 1);
}

void CenterRate::ShowPrompt() {
  if (_All) _All->SetActive(true);
  MgrLanguage* languages = App::GetLanguage(*this);
  LanguageType language = languages ? languages->GetLanguageType() : LanguageType::English;
  // Every language other than the two Chinese ones gets the English texts.
  SetAll(language == LanguageType::Chinese              ? _Chinese
         : language == LanguageType::ChineseTraditional ? _ChineseTr
                                                        : _English,
         true);
  // A second's pause, so a child tapping through the screen does not answer by accident.
  auto listen = [self = eng::Ref<CenterRate>(this)] {
    // The prompt may be gone by the time the timer fires, so it is tested before its buttons are
    // used.
    if (!self) return;
    if (self->_OK)
      eng::UIEventListener::Get(self->_OK.get())->onClick.Add(self.get(), [s = self.get()](eng::Object*) { s->OK(); });
    if (self->_Late)
      eng::UIEventListener::Get(self->_Late.get())->onClick.Add(self.get(), [s = self.get()](eng::Object*) {
        s->Late();
      });
  };
  // Without the timer the answers are taken at once: a prompt that cannot be answered would stay.
  if (MgrTool* tool = App::GetTool(*this))
    tool->DelayCall(1.0f, listen);
  else
    listen();
}

// The count is reset and the prompt removed even if the gate is never solved. The pending link
// holds only its address, so it does not need this object.
void CenterRate::OK() {
  OpenRatePage();
  Answered();
}

void CenterRate::Late() { Answered(); }

// Destroys the whole object rather than hiding _All, so the prompt cannot reappear until the
// screen creates it again.
void CenterRate::Answered() {
  eng::Engine::Get().prefs().SetInt(kCounterKey, kAfterAnswer);
  eng::Object::Destroy(gameObject());
}

}  // namespace ft
