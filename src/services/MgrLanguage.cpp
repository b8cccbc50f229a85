/*
 * Decides which language the game shows, from a bit mask of enabled languages and either the
 * device's setting or the player's choice. Awake turns the mask into a list of names, while
 * GetLanguageType works out the answer anew on each call and keeps it in languageType. Both go
 * through IsLanguageEnabled, and English is the fallback.
 */
#include "src/services/MgrLanguage.h"

#include "engine/core/Application.h"
#include "engine/core/Describe.h"
#include "engine/core/Log.h"

namespace ft {

FT_REGISTER_COMPONENT(MgrLanguage)

MgrLanguage::MgrLanguage()
    : languages{"简体中文",
                "繁体中文",
                "日语",
                "韩语",
                "西班牙语",
                "俄语",
                "法语",
                "德语",
                "丹麦语",
                "英语",
                "波兰语",
                "芬兰语",
                "挪威语",
                "葡萄牙语",
                "瑞典语",
                "泰语",
                "土耳其语",
                "意大利语",
                "印尼语",
                "越南语",
                "乌克兰语",
                "阿拉伯语",
                "荷兰语",
                "波斯语(暂不支持)",
                "印地语(暂不支持)",
                "马来文(暂不支持)"},
      tlanguages{"CN", "HK", "JA", "KO", "ES", "RU",           "FR",           "DE",          "DA",
                 "EN", "PL", "FI", "NO", "PT", "SE",           "TH",           "TR",          "IT",
                 "ID", "VN", "UK", "SA", "NL", "FA(暂不支持)", "HI(暂不支持)", "MY(暂不支持)"} {}

void MgrLanguage::Describe(eng::TypeBuilder<MgrLanguage>& t) {
  t.field("languages", &MgrLanguage::languages)
      .field("tlanguages", &MgrLanguage::tlanguages)
      .field("_CurrentSupportLanguageList", &MgrLanguage::_CurrentSupportLanguageList)
      .field("selectLanguage", &MgrLanguage::selectLanguage)
      .field("languageType", &MgrLanguage::languageType)
      .field("type", &MgrLanguage::type);
}

// The list is cleared first, so waking twice does not double its entries.
void MgrLanguage::Awake() {
  _CurrentSupportLanguageList.clear();
  std::string shown;
  for (int i = 0; i < kLanguageCount; ++i) {
    if (!IsLanguageEnabled(LanguageType(i))) continue;
    // A template may carry a shorter list of display names; the value name still counts.
    if (i < int(languages.size())) shown += languages[i];
    shown += ",";
    _CurrentSupportLanguageList.push_back(LanguageTypeName(LanguageType(i)));
  }
  eng::Log::Info(shown);
}

// Bit positions are the enumeration values: a mask of 513 (512 + 1) enables 0 and 9, the entries
// "CN" and "EN". The range check comes first because shifting a 32-bit value by 32 or more is
// undefined.
bool MgrLanguage::IsLanguageEnabled(LanguageType t) const {
  int bit = int(t);
  if (bit < 0 || bit >= 32) return false;
  return (std::uint32_t(selectLanguage) >> bit) & 1u;
}

// In Player mode a disabled choice is overwritten with English, so the earlier choice is lost. The
// English fallback is not checked against the mask and is returned even when its bit is clear.
LanguageType MgrLanguage::GetLanguageType() {
  if (type == LanguageSource::Player) {
    if (!IsLanguageEnabled(languageType)) languageType = LanguageType::English;
    return languageType;
  }
  std::string system = eng::Application::systemLanguage();
  LanguageType mapped;
  // The lookup must stay on the left: mapped has no value until it succeeds, and the mask test
  // reads it.
  if (LanguageFromSystemName(system, mapped) && IsLanguageEnabled(mapped)) {
    languageType = mapped;
    return languageType;
  }
  eng::Log::Info("设置默认系统语音" + system);
  languageType = LanguageType::English;
  return languageType;
}

}  // namespace ft
