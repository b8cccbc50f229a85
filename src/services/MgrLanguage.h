#pragma once
// The display language: the device's, filtered by what this build supports, or the
// one chosen in the app (test builds). Screens ask every time; there is no notification.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "src/services/LanguageType.h"

namespace ft {

class MgrLanguage : public eng::Component {
  FT_COMPONENT(MgrLanguage, eng::Component)
 public:
  MgrLanguage();

  /// Display names and codes, indexed by LanguageType.
  std::vector<std::string> languages;
  std::vector<std::string> tlanguages;
  /// Value names of the enabled languages, in enumeration order (filled when created).
  std::vector<std::string> _CurrentSupportLanguageList;
  /// Bit i set: LanguageType i is supported by this build.
  std::int32_t selectLanguage = 0;
  LanguageType languageType = LanguageType::Chinese;
  LanguageSource type = LanguageSource::System;

  void Awake() override;

  /// The current language (and stores it in languageType).
  LanguageType GetLanguageType();
  bool IsLanguageEnabled(LanguageType t) const;
  void SetLanguageType(LanguageType t) { languageType = t; }

  static void Describe(eng::TypeBuilder<MgrLanguage>& t);
};

}  // namespace ft
