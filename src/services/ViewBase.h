#pragma once
// Base of the localized views: one prepared list of objects per language, all inactive
// on the template; the view switches on the list of the current language when it starts.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "src/services/LanguageType.h"

namespace ft {

class ViewBase : public eng::Component {
  FT_COMPONENT(ViewBase, eng::Component)
 public:
  using Objects = std::vector<eng::Ref<eng::Object>>;

  /// Code of the language the view switched to.
  std::string language = "CN";

  Objects _Chinese, _ChineseTr, _Japanese, _Korean, _Spanish, _Russian, _French, _German, _Danish, _English, _Polish,
      _Finnish, _Norwegian, _Portuguese, _Swedish, _Thai, _Turkish, _Itanlian, _Indonesian, _Vietnamese, _Ukrainian,
      _Arabic, _Dutch, _Persian, _Hindi, _Malay;

  void Start() override;
  /// Shows the current language's objects; views with their own texts replace it.
  virtual void ApplyLanguage();

  /// The list of one language (English for values outside 0..25).
  Objects& ObjectsFor(LanguageType t);

  static void Describe(eng::TypeBuilder<ViewBase>& t);
};

}  // namespace ft
