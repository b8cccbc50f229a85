// The preference store against a second process on the same real file: a writer holding
// the lock, a writer killed mid-transaction, and files damaged below what a quick check sees.
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "tests/support/EngineFixture.h"

namespace ft::test {
namespace {

namespace fs = std::filesystem;
using eng::Prefs;

/// A second process that opens the store, runs `sql` and then waits, holding what it took,
/// until told to `finish` (its last SQL) or killed.
class OtherWriter {
 public:
  // The constructor returns only once the child has run `sql` and answered over the first pipe, so
  // a test can count on the lock or the half-done transaction being in place. The second pipe runs
  // the other way and keeps the child waiting.
  OtherWriter(const std::string& file, const std::string& sql, const std::string& finish) {
    int ready[2], go[2];
    EXPECT_EQ(pipe(ready), 0);
    EXPECT_EQ(pipe(go), 0);
    pid_ = fork();
    // The child opens a connection of its own, because an SQLite connection must not be carried
    // across a fork.
    if (pid_ == 0) {
      sqlite3* db = nullptr;
      sqlite3_open(file.c_str(), &db);
      int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
      char c = rc == SQLITE_OK ? 'y' : 'n';
      (void)!write(ready[1], &c, 1);
      (void)!read(go[0], &c, 1);
      sqlite3_exec(db, finish.c_str(), nullptr, nullptr, nullptr);
      sqlite3_close(db);
      // _exit skips static destructors and exit handlers, which belong to the test process the
      // child was copied from.
      _exit(0);
    }
    // With its own copy of the write end closed, the parent reads end of file if the child dies
    // before answering, instead of blocking forever.
    close(ready[1]);
    close(go[0]);
    go_ = go[1];
    char c = 0;
    EXPECT_EQ(read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 'y') << "the other writer's SQL failed";
    close(ready[0]);
  }
  // Returns after the child has exited, so its last SQL has run and its locks are released.
  void Finish() {
    char c = 'g';
    (void)!write(go_, &c, 1);
    Wait();
  }
  // SIGKILL cannot be caught, so no commit, rollback or close runs and the journal stays on disk.
  void Kill() {
    kill(pid_, SIGKILL);
    Wait();
  }
  // Wait leaves pid_ at -1, and the check matters: kill with -1 would signal every process this
  // user may signal.
  ~OtherWriter() {
    if (pid_ > 0) Kill();
  }

 private:
  void Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    close(go_);
  }
  pid_t pid_ = -1;
  int go_ = -1;
};

class PrefsAgainstOthers : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeTempDir("ft-prefs-lock");
    file_ = dir_ + "/prefs.sqlite3";
    eng::Log::SetTerminal(false);
    Prefs p;
    ASSERT_TRUE(p.Open(file_));
    p.SetInt("Stars", 3);
    p.SetString("SelectCarType", "PinkCar");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Each name holding ".damaged-" adds 1, as the comparison yields a bool.
  int FilesSetAside() const {
    int n = 0;
    for (auto& e : fs::directory_iterator(dir_))
      n += e.path().filename().string().find(".damaged-") != std::string::npos;
    return n;
  }

  std::string dir_, file_;
};

TEST_F(PrefsAgainstOthers, ALockedStoreIsLeftAloneAndTheOtherWritersDataKept) {
  // BEGIN EXCLUSIVE takes the lock at once, and the insert makes SQLite write a rollback journal.
  OtherWriter other(file_, "BEGIN EXCLUSIVE; INSERT INTO prefs VALUES ('Other', 0, 'theirs');", "COMMIT");
  {
    LogCapture log;
    Prefs p;
    EXPECT_FALSE(p.Open(file_));
    EXPECT_EQ(p.lastOpen(), Prefs::OpenResult::Locked);
    EXPECT_TRUE(log.Contains("is locked by another program")) << (log.lines.empty() ? "" : log.lines.back());
    EXPECT_FALSE(log.Contains("damaged"));
  }
  // Without its journal the other writer could no longer roll back.
  EXPECT_TRUE(fs::exists(file_ + "-journal")) << "the other writer's journal is still there";
  other.Finish();

  Prefs p;
  ASSERT_TRUE(p.Open(file_));
  EXPECT_EQ(p.lastOpen(), Prefs::OpenResult::Ok);
  EXPECT_EQ(p.GetInt("Stars"), 3);
  EXPECT_EQ(p.GetString("Other"), "theirs");
  EXPECT_EQ(FilesSetAside(), 0);
}

TEST_F(PrefsAgainstOthers, AWriterKilledMidTransactionIsRolledBack) {
  // A tiny cache makes the writer spill changed pages into the file before its commit.
  OtherWriter other(file_,
                    "PRAGMA cache_size=1; BEGIN; UPDATE prefs SET value='99' WHERE key='Stars';"
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                    "INSERT INTO prefs SELECT 'filler' || i, 0, printf('%.500c', 'x') FROM n;",
                    "COMMIT");
  // About 1 MB of rows went through a one-page cache, so the database file already holds
  // uncommitted pages when the writer dies.
  ASSERT_TRUE(fs::exists(file_ + "-journal"));
  other.Kill();

  Prefs p;
  // Opening must let SQLite play the leftover journal back: Stars returns from 99 to 3 and the
  // filler rows vanish.
  ASSERT_TRUE(p.Open(file_));
  EXPECT_EQ(p.lastOpen(), Prefs::OpenResult::Ok);
  EXPECT_EQ(p.GetInt("Stars"), 3);
  EXPECT_EQ(p.GetString("SelectCarType"), "PinkCar");
  EXPECT_FALSE(p.HasKey("filler1"));
  EXPECT_EQ(FilesSetAside(), 0);
}

TEST_F(PrefsAgainstOthers, AFolderInThePlaceOfTheStoreIsUnreadableNotDamaged) {
  fs::remove(file_);
  // The inner folder would show whether the store had moved or emptied what it found.
  fs::create_directories(file_ + "/inside");
  LogCapture log;
  Prefs p;
  EXPECT_FALSE(p.Open(file_));
  EXPECT_EQ(p.lastOpen(), Prefs::OpenResult::Unreadable);
  EXPECT_TRUE(log.Contains("cannot be opened"));
  EXPECT_TRUE(fs::is_directory(file_ + "/inside")) << "left as it was";
  EXPECT_EQ(FilesSetAside(), 0);
}

TEST_F(PrefsAgainstOthers, ADamagedIndexThatPassesTheQuickCheckIsSetAside) {
  {
    // The index is declared on another column than it was built from: every row is
    // still readable, yet lookups through the index answer wrongly.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE INDEX by_value ON prefs(value); PRAGMA writable_schema=ON;"
                           "UPDATE sqlite_schema SET sql='CREATE INDEX by_value ON prefs(kind)' WHERE name='by_value';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    // Reopening makes SQLite parse the schema again and take up the edited index declaration.
    sqlite3_close(db);
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    auto first = [db](const char* sql) {
      sqlite3_stmt* s = nullptr;
      sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
      std::string out = sqlite3_step(s) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : "";
      sqlite3_finalize(s);
      return out;
    };
    // quick_check does not compare index content with the table, whereas integrity_check does.
    EXPECT_EQ(first("PRAGMA quick_check"), "ok");
    EXPECT_NE(first("PRAGMA integrity_check"), "ok");
    sqlite3_close(db);
  }
  LogCapture log;
  Prefs p;
  // Open succeeds although the result is Damaged, because a new, empty store has taken the old
  // one's place.
  ASSERT_TRUE(p.Open(file_));
  EXPECT_EQ(p.lastOpen(), Prefs::OpenResult::Damaged);
  EXPECT_TRUE(log.Contains("is damaged"));
  EXPECT_EQ(FilesSetAside(), 1);
  EXPECT_FALSE(p.HasKey("Stars")) << "a fresh store";
}

}  // namespace
}  // namespace ft::test
