/*
 * Checks that preferences reach a real file and come back, that a damaged file is replaced, and
 * which log lines go where. The store tests work in a temporary directory of their own and open
 * the store on a file written beforehand. The log tests compare two routes, subscribers through
 * LogCapture and the terminal through captured stderr. The log switches are static, so a test that
 * turns the log off turns it on again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "tests/support/EngineFixture.h"

namespace ft::test {
namespace {

namespace fs = std::filesystem;

class PrefsStore : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeTempDir("ft-prefs");
    // Nothing creates "sub" before the first test opens the store, so Open has to make the missing
    // folder.
    file_ = dir_ + "/sub/prefs.sqlite3";
    eng::Log::SetTerminal(false);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string dir_, file_;
};

TEST_F(PrefsStore, ValuesSurviveReopeningTheFile) {
  {
    // This store goes out of scope before the next one opens, so the values must come from the
    // file.
    eng::Prefs p;
    ASSERT_TRUE(p.Open(file_));
    p.SetString("FirstRun", "false");
    p.SetInt("Stars", 7);
    p.SetFloat("Volume", 0.25f);
    // Quotes and SQL inside a value would break a statement built by pasting text together.
    p.SetString("quote", "it's \"odd\"; DROP TABLE prefs; --");
  }
  eng::Prefs p;
  ASSERT_TRUE(p.Open(file_));
  EXPECT_TRUE(p.HasKey("FirstRun"));
  EXPECT_EQ(p.GetString("FirstRun"), "false");
  EXPECT_EQ(p.GetInt("Stars"), 7);
  EXPECT_FLOAT_EQ(p.GetFloat("Volume"), 0.25f);
  EXPECT_EQ(p.GetString("quote"), "it's \"odd\"; DROP TABLE prefs; --");
  EXPECT_EQ(p.GetInt("Missing", -1), -1);
  EXPECT_EQ(p.GetInt("FirstRun", 5), 5) << "a string is not read as a number";
  p.DeleteKey("Stars");
  EXPECT_FALSE(p.HasKey("Stars"));
}

TEST_F(PrefsStore, DamagedFileIsSetAsideAndAFreshStoreUsed) {
  // An ofstream does not create missing folders.
  fs::create_directories(fs::path(file_).parent_path());
  {
    std::ofstream out(file_, std::ios::binary);
    out << "this is not a database, just garbage bytes............................................";
  }
  LogCapture log;
  eng::Prefs p;
  ASSERT_TRUE(p.Open(file_));
  EXPECT_TRUE(log.Contains("is damaged"));
  p.SetInt("Stars", 2);
  EXPECT_EQ(p.GetInt("Stars"), 2);
  int aside = 0;
  for (auto& e : fs::directory_iterator(fs::path(file_).parent_path()))
    if (e.path().filename().string().find(".damaged-") != std::string::npos) ++aside;
  EXPECT_EQ(aside, 1) << "the damaged file is kept, not deleted";
}

TEST(LogLines, RichTextReachesSubscribersAndIsStrippedForTheTerminal) {
  EXPECT_EQ(eng::Log::StripRichText("<color=#DC00FFFF>Test Model !</color>"), "Test Model !");
  // A "<" followed by a space opens no tag and has to stay.
  EXPECT_EQ(eng::Log::StripRichText("a < b and <b>bold</b>"), "a < b and bold");
  LogCapture log;
  eng::Log::SetTerminal(false);
  eng::Log::Info("<color=#ff0000>RELEASE</color>");
  EXPECT_TRUE(log.Contains("<color=#ff0000>RELEASE</color>"));
  eng::Log::SetEnabled(false);
  eng::Log::Info("hidden");
  eng::Log::SetEnabled(true);
  EXPECT_FALSE(log.Contains("hidden"));
  EXPECT_EQ(eng::Format("{0} load over !", "title"), "title load over !");
}

TEST(LogLines, ContentErrorsReachTheTerminalEvenWhileTheGamesLogIsOff) {
  LogCapture log;
  eng::Log::SetTerminal(true);
  eng::Log::SetEnabled(false);  // the release model
  // First capture, with the log off: the content error must get through and the ordinary error
  // must not.
  testing::internal::CaptureStderr();
  eng::Log::ContentError("Prefabs/PinkCar.prefab.json: object \"Body\": unknown field");
  eng::Log::Error("the game's own error");
  std::string hidden = testing::internal::GetCapturedStderr();
  eng::Log::SetEnabled(true);
  testing::internal::CaptureStderr();
  eng::Log::ContentError("<b>once</b>");
  std::string shown = testing::internal::GetCapturedStderr();
  eng::Log::SetTerminal(false);

  EXPECT_NE(hidden.find("Prefabs/PinkCar.prefab.json: object \"Body\": unknown field"), std::string::npos) << hidden;
  EXPECT_EQ(hidden.find("the game's own error"), std::string::npos) << "the game's log stays off";
  EXPECT_FALSE(log.Contains("PinkCar")) << "subscribers keep what the documents ask";
  // Equal first and last positions mean a single occurrence, but they are also equal when nothing
  // is found, which the next check rules out.
  EXPECT_EQ(shown.find("once"), shown.rfind("once")) << "one line, not two: " << shown;
  EXPECT_NE(shown.find("once"), std::string::npos);
  EXPECT_TRUE(log.Contains("<b>once</b>"));
}

}  // namespace
}  // namespace ft::test
