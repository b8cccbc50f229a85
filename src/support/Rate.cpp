/*
 * Switches on the objects for the player's language, ties both buttons to their handlers and opens
 * the rating page from OK. Start adds the clicks; Touched alone reads and sets guard_, which a
 * delayed call opens again. The audio, tool and language services come from the App and are tested
 * for null at each use.
 */
#include "src/support/Rate.h"

#include "engine/core/Describe.h"
#include "engine/input/UIEventListener.h"
#include "src/core/App.h"
#include "src/core/MgrTool.h"
#include "src/screens/Detection.h"
#include "src/services/MgrAudio.h"
#include "src/services/MgrLanguage.h"
#include "src/support/KidLock.h"

namespace ft {

FT_REGISTER_COMPONENT(Rate)

void Rate::Describe(eng::TypeBuilder<Rate>& t) {
  t.field("OK", &Rate::OK).field("_Close", &Rate::_Close).field("_Chinese", &Rate::_Chinese);
  t.field("_English", &Rate::_English);
  t.method("Touched", &Rate::Touched).method("Close", &Rate::Close);
}

void Rate::Start() {
  Detection::PlaceOnWideScreen(OK.get(), {-325, -49, 0});
  MgrLanguage* language = App::GetLanguage(*this);
  bool chinese = language && language->GetLanguageType() == LanguageType::Chinese;
  // Without a language service the English set is shown; empty entries are skipped.
  for (auto& o : chinese ? _Chinese : _English)
    if (o) o->SetActive(true);
  if (OK) eng::UIEventListener::Get(OK.get())->onClick.Add(this, [this](eng::Object*) { Touched(); });
  if (_Close) eng::UIEventListener::Get(_Close.get())->onClick.Add(this, [this](eng::Object*) { Close(); });
}

void Rate::Close() {
  if (MgrAudio* audio = App::GetAudio(*this)) audio->PlayMultAudio("button_press");
  eng::Object::Destroy(gameObject());
}

void Rate::Touched() {
  if (MgrAudio* audio = App::GetAudio(*this)) audio->PlayMultAudio("button_press");
  MgrTool* tool = App::GetTool(*this);
  if (tool) tool->PopLarge(OK.get());
  if (!guard_) return;
  // Without the timer there is no guard against a second quick touch.
  if (tool) {
    guard_ = false;
    // The view can be closed within the half second, so the delayed call holds an eng::Ref and
    // tests it before it writes guard_.
    tool->DelayCall(0.5f, [self = eng::Ref<Rate>(this)] {
      if (self) self->guard_ = true;
    });
  }
  OpenRatePage();
}

}  // namespace ft
