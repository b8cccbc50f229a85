/*
 * Switches on the objects prepared for the current language when a view starts. Start calls
 * ApplyLanguage, which asks the language service, records the code and activates the list that
 * ObjectsFor picks. Nothing is switched off here, so the lists rely on starting inactive, and a
 * second call after a language change would leave the earlier language's objects visible too.
 */
#include "src/services/ViewBase.h"

#include "engine/core/Describe.h"
#include "engine/core/Log.h"
#include "src/core/App.h"
#include "src/services/MgrLanguage.h"

namespace ft {

FT_REGISTER_COMPONENT(ViewBase)

void ViewBase::Describe(eng::TypeBuilder<ViewBase>& t) {
  t.field("language", &ViewBase::language)
      .field("_Chinese", &ViewBase::_Chinese)
      .field("_ChineseTr", &ViewBase::_ChineseTr)
      .field("_Japanese", &ViewBase::_Japanese)
      .field("_Korean", &ViewBase::_Korean)
      .field("_Spanish", &ViewBase::_Spanish)
      .field("_Russian", &ViewBase::_Russian)
      .field("_French", &ViewBase::_French)
      .field("_German", &ViewBase::_German)
      .field("_Danish", &ViewBase::_Danish)
      .field("_English", &ViewBase::_English)
      .field("_Polish", &ViewBase::_Polish)
      .field("_Finnish", &ViewBase::_Finnish)
      .field("_Norwegian", &ViewBase::_Norwegian)
      .field("_Portuguese", &ViewBase::_Portuguese)
      .field("_Swedish", &ViewBase::_Swedish)
      .field("_Thai", &ViewBase::_Thai)
      .field("_Turkish", &ViewBase::_Turkish)
      .field("_Itanlian", &ViewBase::_Itanlian)
      .field("_Indonesian", &ViewBase::_Indonesian)
      .field("_Vietnamese", &ViewBase::_Vietnamese)
      .field("_Ukrainian", &ViewBase::_Ukrainian)
      .field("_Arabic", &ViewBase::_Arabic)
      .field("_Dutch", &ViewBase::_Dutch)
      .field("_Persian", &ViewBase::_Persian)
      .field("_Hindi", &ViewBase::_Hindi)
      .field("_Malay", &ViewBase::_Malay);
  // A pointer to a virtual method still dispatches on the object, so calling it by name reaches a
  // derived view's replacement.
  t.method("ApplyLanguage", &ViewBase::ApplyLanguage);
}

// The table's order must follow the values of LanguageType, since the value is the index: 9 gives
// _English. A new language needs its list at the matching position. The table is local, but it
// points at members, so the returned reference lives as long as the view.
ViewBase::Objects& ViewBase::ObjectsFor(LanguageType t) {
  Objects* lists[kLanguageCount] = {&_Chinese,    &_ChineseTr,  &_Japanese,  &_Korean,  &_Spanish, &_Russian,
                                    &_French,     &_German,     &_Danish,    &_English, &_Polish,  &_Finnish,
                                    &_Norwegian,  &_Portuguese, &_Swedish,   &_Thai,    &_Turkish, &_Itanlian,
                                    &_Indonesian, &_Vietnamese, &_Ukrainian, &_Arabic,  &_Dutch,   &_Persian,
                                    &_Hindi,      &_Malay};
  int i = int(t);
  // The range is tested before indexing; -1 or a value of kLanguageCount and above ends at the
  // English list.
  return *lists[(i >= 0 && i < kLanguageCount) ? i : int(LanguageType::English)];
}

void ViewBase::Start() { ApplyLanguage(); }

void ViewBase::ApplyLanguage() {
  MgrLanguage* service = App::GetLanguage();
  // A view opened without the application root still shows its texts, in English.
  if (!service) eng::Log::Warning("ViewBase " + name() + ": no language service, showing English");
  // An empty list is no error: the code is still recorded, and no object is switched on.
  LanguageType t = service ? service->GetLanguageType() : LanguageType::English;
  language = LanguageCode(t);
  for (auto& o : ObjectsFor(t))
    if (o) o->SetActive(true);
}

}  // namespace ft
