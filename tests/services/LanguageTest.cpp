// The language service and the localized view base.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "src/core/App.h"
#include "src/services/MgrLanguage.h"
#include "src/services/ViewBase.h"
#include "tests/services/ServicesFixture.h"

namespace ft::test {
namespace {

using eng::Object;
using LT = LanguageType;

// A language with value n sets bit n, so value 1 adds 2 to the mask. The shift is done on an
// unsigned one, so it stays well defined up to bit 31.
constexpr std::int32_t Bits(std::initializer_list<LT> langs) {
  std::int32_t b = 0;
  for (LT l : langs) b |= std::int32_t(1u << int(l));
  return b;
}

class Language : public ServicesTest {
 protected:
  /// A language service made from content, so that its creation step sees the bit set.
  MgrLanguage* Make(std::int32_t select) {
    eng::Template t;
    t.file = "test MgrLanguage";
    t.doc = {{"name", "MgrLanguage"},
             {"components", {{{"type", "MgrLanguage"}, {"selectLanguage", select}, {"languageType", "Chinese"}}}}};
    Object* o = eng::Instantiate(t);
    return o ? o->GetComponent<MgrLanguage>() : nullptr;
  }
};

TEST_F(Language, SystemLanguageMapsByNameThroughTheEnabledBits) {
  const std::int32_t cnEn = Bits({LT::Chinese, LT::English});
  // The flag defaultLogged tells a fall-back apart from a real match, since the expected language
  // alone would look the same when both are English.
  struct Case {
    const char* system;
    std::int32_t bits;
    LT expected;
    bool defaultLogged;
  };
  const Case cases[] = {
      {"French", cnEn, LT::English, true},
      {"French", cnEn | Bits({LT::French}), LT::French, false},
      {"ChineseTraditional", cnEn, LT::English, true},  // bit 1 clear: not plain Chinese either
      {"ChineseTraditional", cnEn | Bits({LT::ChineseTraditional}), LT::ChineseTraditional, false},
      {"ChineseSimplified", cnEn, LT::Chinese, false},
      {"Chinese", cnEn, LT::Chinese, false},
      {"English", Bits({LT::Chinese}), LT::English, true},  // English even with its own bit clear
      {"Italian", Bits({LT::Itanlian}), LT::Itanlian, false},
      {"Hindi", Bits({LT::Hindi}), LT::English, true},  // no device language maps to the last three
      {"Greek", -1, LT::English, true},
      {"French", 0, LT::English, true},
  };
  // One service serves all the cases. Its mask and current language are set again for each, so no
  // case depends on the one before.
  MgrLanguage* lang = Make(0);
  ASSERT_NE(lang, nullptr);
  for (auto& c : cases) {
    engine().app().systemLanguage = c.system;
    lang->selectLanguage = c.bits;
    // No case expects Korean, so the check of the field below proves that GetLanguageType stored
    // its answer as well as returning it.
    lang->languageType = LT::Korean;
    // Without this, a default line logged by an earlier case would still be found in a later one.
    log_->lines.clear();
    EXPECT_EQ(lang->GetLanguageType(), c.expected) << c.system << " bits " << c.bits;
    EXPECT_EQ(lang->languageType, c.expected) << c.system;
    EXPECT_EQ(log_->Contains(std::string("设置默认系统语音") + c.system), c.defaultLogged) << c.system;
  }
}

TEST_F(Language, ThePlayersChoiceStandsWhileItsBitIsSet) {
  MgrLanguage* lang = Make(Bits({LT::Chinese, LT::English, LT::Hindi}));
  lang->type = LanguageSource::Player;
  // French has no bit here and would lead to English, so getting Hindi back shows that the device
  // language is not consulted for a player's choice.
  engine().app().systemLanguage = "French";
  lang->SetLanguageType(LT::Hindi);
  EXPECT_EQ(lang->GetLanguageType(), LT::Hindi);

  // Taking away Hindi's bit drops the choice: the call falls back to English and overwrites the
  // stored language with it.
  lang->selectLanguage = Bits({LT::Chinese, LT::English});
  EXPECT_EQ(lang->GetLanguageType(), LT::English);
  EXPECT_EQ(lang->languageType, LT::English);

  // With no bits at all even the fall-back is not enabled, yet English is still the answer.
  lang->selectLanguage = 0;
  lang->SetLanguageType(LT::Chinese);
  EXPECT_EQ(lang->GetLanguageType(), LT::English);
}

TEST_F(Language, CreationListsTheEnabledLanguages) {
  MgrLanguage* both = Make(Bits({LT::Chinese, LT::English}));
  ASSERT_NE(both, nullptr);
  EXPECT_EQ(both->_CurrentSupportLanguageList, (std::vector<std::string>{"Chinese", "English"}));
  // Each display name is followed by a comma, the last one too, so two languages give two commas.
  EXPECT_TRUE(log_->Contains("简体中文,英语,"));

  log_->lines.clear();
  MgrLanguage* none = Make(0);
  EXPECT_TRUE(none->_CurrentSupportLanguageList.empty());
  // The log was cleared just before, so this compares the whole output of the second creation and
  // not merely a part of it.
  EXPECT_EQ(log_->lines, std::vector<std::string>{""}) << "the line is written, and empty";
  EXPECT_FALSE(none->IsLanguageEnabled(LT::English));
}

TEST_F(Language, NamesDisplayNamesAndCodesShareTheirIndex) {
  // The mask -1 sets every bit. Only then does the list of supported names have no gaps, so that a
  // language's value is also its position in it.
  MgrLanguage* lang = Make(-1);
  ASSERT_EQ(lang->languages.size(), std::size_t(kLanguageCount));
  ASSERT_EQ(lang->tlanguages.size(), std::size_t(kLanguageCount));
  EXPECT_EQ(lang->_CurrentSupportLanguageList.size(), std::size_t(kLanguageCount));
  // The code column is the service's table entry and viewCode is what LanguageCode returns. They
  // part for Persian, Hindi and Malay, where the table entry carries a remark that must not reach
  // a view.
  const struct {
    LT t;
    const char* name;
    const char* display;
    const char* code;
    const char* viewCode;
  } rows[] = {{LT::Chinese, "Chinese", "简体中文", "CN", "CN"},
              {LT::ChineseTraditional, "ChineseTraditional", "繁体中文", "HK", "HK"},
              {LT::English, "English", "英语", "EN", "EN"},
              {LT::Swedish, "Swedish", "瑞典语", "SE", "SE"},
              {LT::Itanlian, "Itanlian", "意大利语", "IT", "IT"},
              {LT::Vietnamese, "Vietnamese", "越南语", "VN", "VN"},
              {LT::Ukrainian, "Ukrainian", "乌克兰语", "UK", "UK"},
              {LT::Arabic, "Arabic", "阿拉伯语", "SA", "SA"},
              {LT::Persian, "Persian", "波斯语(暂不支持)", "FA(暂不支持)", "FA"},
              {LT::Hindi, "Hindi", "印地语(暂不支持)", "HI(暂不支持)", "HI"},
              {LT::Malay, "Malay", "马来文(暂不支持)", "MY(暂不支持)", "MY"}};
  for (auto& r : rows) {
    EXPECT_EQ(LanguageTypeName(r.t), r.name);
    EXPECT_EQ(lang->_CurrentSupportLanguageList[int(r.t)], r.name);
    EXPECT_EQ(lang->languages[int(r.t)], r.display);
    EXPECT_EQ(lang->tlanguages[int(r.t)], r.code);
    EXPECT_EQ(LanguageCode(r.t), r.viewCode);
  }
  // The content names of the enumeration are the value names.
  for (int i = 0; i < kLanguageCount; ++i) EXPECT_EQ(eng::EnumTraits<LT>::Entries()[i].name, LanguageTypeName(LT(i)));
}

// Uses the App's own language service and switches it to the player's choice, so that each case
// picks its language with SetLanguageType and the device language plays no part.
class View : public Language {
 protected:
  void SetUp() override {
    Language::SetUp();
    lang_ = App::GetLanguage();
    ASSERT_NE(lang_, nullptr);
    lang_->type = LanguageSource::Player;
  }
  /// A view with one inactive label per listed language (none for Korean).
  ViewBase* MakeView() {
    nlohmann::json children = nlohmann::json::array();
    nlohmann::json view = {{"type", "ViewBase"}};
    for (const char* lang : {"Chinese", "English", "Hindi", "Japanese"}) {
      // The labels start inactive, so one that is active later was switched on by the view.
      children.push_back({{"name", lang}, {"active", false}});
      // The view's field is the language name with an underscore in front, here a list with one
      // reference to the child of that name: "_Hindi" points at "Hindi".
      view[std::string("_") + lang] = {{{"ref", lang}}};
    }
    view["_Korean"] = nlohmann::json::array();
    eng::Template t;
    t.file = "test view";
    t.doc = {{"name", "View"}, {"components", {view}}, {"children", children}};
    Object* o = eng::Instantiate(t);
    return o ? o->GetComponent<ViewBase>() : nullptr;
  }
  // Names the direct children that are switched on, in child order.
  std::vector<std::string> Shown(ViewBase* v) {
    std::vector<std::string> out;
    for (auto& c : v->gameObject()->children())
      if (c->activeSelf()) out.push_back(c->name());
    return out;
  }
  MgrLanguage* lang_ = nullptr;
};

TEST_F(View, StartShowsTheCurrentLanguagesObjects) {
  struct Case {
    LT current;
    std::int32_t bits;
    const char* code;
    std::vector<std::string> shown;
  };
  // In the last case bit 27 is set on purpose. A test of the bit alone would accept the value, so
  // English can only come from a check against the size of the table.
  const Case cases[] = {
      {LT::Hindi, Bits({LT::English, LT::Hindi}), "HI", {"Hindi"}},
      {LT::Chinese, Bits({LT::Chinese, LT::English}), "CN", {"Chinese"}},
      {LT::Korean, Bits({LT::Korean}), "KO", {}},                    // no fall-back to English
      {LT::Japanese, Bits({LT::English}), "EN", {"English"}},        // bit clear: English
      {LT(27), Bits({LT::English}) | (1 << 27), "EN", {"English"}},  // outside the table
  };
  for (auto& c : cases) {
    // Mask and choice must both be set before the view's first frame, because that is when the
    // view picks its language.
    lang_->selectLanguage = c.bits;
    lang_->SetLanguageType(c.current);
    ViewBase* v = MakeView();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->language, "CN") << "nothing happens before the view starts";
    Frames(1);
    EXPECT_EQ(v->language, c.code) << c.code;
    EXPECT_EQ(Shown(v), c.shown) << c.code;
    // The view is destroyed and a frame is run so that it is gone before the next case builds its
    // own.
    Object::Destroy(v->gameObject());
    Frames(1);
  }
}

}  // namespace
}  // namespace ft::test
