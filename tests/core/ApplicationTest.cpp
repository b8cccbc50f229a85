/*
 * Checks two static helpers of eng::Application: the mapping from locale strings to language
 * names, and the filter on addresses in OpenURL, with the list and the log line it leaves behind.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "tests/support/EngineFixture.h"

namespace ft::test {
namespace {

TEST(Locale, MapsPosixLocalesToLanguageNames) {
  struct Case {
    const char* locale;
    const char* language;
  } cases[] = {{"zh_TW.UTF-8", "ChineseTraditional"},
               {"zh_HK", "ChineseTraditional"},
               {"zh_CN.UTF-8", "ChineseSimplified"},
               {"zh", "Chinese"},
               {"fr_FR.UTF-8", "French"},
               {"pt-BR", "Portuguese"},
               {"nb_NO", "Norwegian"},
               {"it_IT@euro", "Italian"},
               {"xx_YY", ""}};
  // The locale goes into the message because all rows share this one expectation.
  for (auto& c : cases) EXPECT_EQ(eng::Application::LanguageFromLocale(c.locale), c.language) << c.locale;
}

class AppInfo : public EngineTest {};

TEST_F(AppInfo, OpensOnlyWebAndStoreAddresses) {
  EXPECT_TRUE(eng::Application::OpenURL("https://example.org/privacy"));
  EXPECT_TRUE(eng::Application::OpenURL("market://details?id=com.example"));
  EXPECT_FALSE(eng::Application::OpenURL("file:///etc/passwd"));
  EXPECT_FALSE(eng::Application::OpenURL("javascript:alert(1)"));
  EXPECT_FALSE(eng::Application::OpenURL("https://"));
  // The list is reached through a static call, so the count of 2 needs it to be empty when this
  // test begins.
  EXPECT_EQ(eng::Application::openedUrls().size(), 2u);
  EXPECT_TRUE(log_->Contains("refused to open \"file:///etc/passwd\""));
}

}  // namespace
}  // namespace ft::test
