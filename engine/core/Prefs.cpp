/*
 * Keeps typed preferences as text rows in one SQLite table. Open runs OpenFile, which connects and
 * lets Setup test the contents; only a Damaged result leads to a rename and a second OpenFile. The
 * typed setters go through Put, and the typed getters go through Get and compare the stored kind.
 * All of them share db_: while it is null, reads give the fallback and writes do nothing.
 */
#include "engine/core/Prefs.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>

#include "engine/core/Log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {
// Values are bound as parameters: keys and values never become SQL.
struct Stmt {
  // Stays null when preparing fails, which the bool operator reports; finalizing a null statement
  // does nothing.
  sqlite3_stmt* s = nullptr;
  Stmt(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
  ~Stmt() { sqlite3_finalize(s); }
  explicit operator bool() const { return s != nullptr; }
};
}  // namespace

Prefs::~Prefs() { Close(); }

void Prefs::Close() {
  if (db_) sqlite3_close(db_);
  // Null marks the store as closed, so a second Close, such as the destructor's, does nothing.
  db_ = nullptr;
}

namespace {
/// What an SQLite error says about the file.
Prefs::OpenResult Classify(int rc) {
  // Extended SQLite codes keep the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517,
  // and 517 & 0xff gives 5, which is SQLITE_BUSY.
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Prefs::OpenResult::Locked;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return Prefs::OpenResult::Damaged;
    // Any other code counts as Unreadable, so Open renames a file only on a definite sign of
    // damage.
    default: return Prefs::OpenResult::Unreadable;
  }
}

std::string StampedAside(const std::string& file) {
  auto stamp = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
  return file + ".damaged-" + std::to_string(stamp.count());
}
}  // namespace

Prefs::OpenResult Prefs::OpenFile() {
  int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  OpenResult result = rc == SQLITE_OK ? Setup() : Classify(rc);
  if (result != OpenResult::Ok) {
    // The message belongs to the connection, so it is copied before Close; sqlite3_errstr serves
    // when there is no connection at all.
    why_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    Close();
  }
  return result;
}

Prefs::OpenResult Prefs::Setup() {
  // Set before any other statement, so that those below wait up to two seconds for another
  // program's lock before they report busy.
  sqlite3_busy_timeout(db_, 2000);
  // Opening alone may not read the file, so one that is no database can first show itself here.
  int rc = sqlite3_exec(db_, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return Classify(rc);
  // The full check: a damaged index passes the quick one and would answer wrongly later.
  {
    // The argument 1 stops at the first problem, as one row is enough to tell "ok" from damage.
    // The block finalizes the check before the table is created.
    Stmt check(db_, "PRAGMA integrity_check(1)");
    if (!check) return Classify(sqlite3_errcode(db_));
    rc = sqlite3_step(check.s);
    if (rc != SQLITE_ROW) return Classify(rc);
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.s, 0));
    if (!text || std::string(text) != "ok") return OpenResult::Damaged;
  }
  rc = sqlite3_exec(db_,
                    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                    "value TEXT NOT NULL)",
                    nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return Classify(rc);
  // CREATE TABLE IF NOT EXISTS accepts whatever table already has that name; preparing this query
  // tests that the three columns exist.
  Stmt probe(db_, "SELECT key, kind, value FROM prefs LIMIT 1");
  if (!probe) return OpenResult::Damaged;  // a "prefs" of another shape
  rc = sqlite3_step(probe.s);
  // A new, empty table gives SQLITE_DONE, which is as good as a row.
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return Classify(rc);
  return OpenResult::Ok;
}

bool Prefs::Open(const std::string& file) {
  // OpenFile overwrites db_, so an earlier connection must be closed first.
  Close();
  file_ = file;
  std::error_code ec;
  // The error is not looked at: if the folder is still missing, opening the file fails and that is
  // logged.
  fs::create_directories(fs::path(file).parent_path(), ec);
  lastOpen_ = OpenFile();
  switch (lastOpen_) {
    case OpenResult::Ok: return true;
    case OpenResult::Locked:
      // Another program is writing: its data is the player's too, so the file is left alone.
      Log::Error("preference store " + file + " is locked by another program (" + why_ +
                 "); it is left as it is and preferences will not be kept this run");
      return false;
    case OpenResult::Unreadable:
      Log::Error("preference store " + file + " cannot be opened (" + why_ +
                 "); it is left as it is and preferences will not be kept this run");
      return false;
    case OpenResult::Damaged: break;
  }
  std::string aside = StampedAside(file);
  // OpenFile has already closed its connection on failure, so this object no longer holds the file
  // while it is renamed.
  fs::rename(file, aside, ec);
  if (ec) {
    Log::Error("preference store " + file + " is damaged (" + why_ + ") and cannot be set aside (" + ec.message() +
               "); preferences will not be kept this run");
    return false;
  }
  // A journal left beside it belongs to the damaged file: it goes along, nothing is deleted.
  if (fs::exists(file + "-journal", ec)) fs::rename(file + "-journal", aside + "-journal", ec);
  Log::Warning("preference store " + file + " is damaged (" + why_ + "); kept as " + aside + ", starting a fresh one");
  // The second result is not stored in lastOpen_, which stays Damaged even on success, so a caller
  // can tell that the old preferences were set aside.
  if (OpenFile() == OpenResult::Ok) return true;
  Log::Error("preference store " + file + " cannot be made (" + why_ + "); preferences will not be kept this run");
  return false;
}

std::optional<Prefs::Row> Prefs::Get(const std::string& key) const {
  if (!db_) return std::nullopt;
  Stmt q(db_, "SELECT kind, value FROM prefs WHERE key = ?1");
  if (!q) return std::nullopt;
  sqlite3_bind_text(q.s, 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(q.s) != SQLITE_ROW) return std::nullopt;
  Row r;
  r.kind = sqlite3_column_int(q.s, 0);
  // The pointer belongs to the statement, so the text is copied into the row before q is
  // finalized.
  const unsigned char* t = sqlite3_column_text(q.s, 1);
  r.text = t ? reinterpret_cast<const char*>(t) : "";
  return r;
}

void Prefs::Put(const std::string& key, int kind, const std::string& text) {
  if (!db_) return;
  // A conflict replaces the kind along with the value, so a key may change type: after SetString
  // and then SetInt on one key, GetString gives its fallback.
  Stmt q(db_,
         "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
  if (!q) {
    Log::Error("preference \"" + key + "\" not stored: " + sqlite3_errmsg(db_));
    return;
  }
  sqlite3_bind_text(q.s, 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(q.s, 2, kind);
  sqlite3_bind_text(q.s, 3, text.c_str(), int(text.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(q.s) != SQLITE_DONE) Log::Error("preference \"" + key + "\" not stored: " + sqlite3_errmsg(db_));
}

bool Prefs::HasKey(const std::string& key) const { return Get(key).has_value(); }

void Prefs::DeleteKey(const std::string& key) {
  if (!db_) return;
  Stmt q(db_, "DELETE FROM prefs WHERE key = ?1");
  if (q) sqlite3_bind_text(q.s, 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
  // Deleting a key that does not exist also ends in SQLITE_DONE and logs nothing.
  if (!q || sqlite3_step(q.s) != SQLITE_DONE)
    Log::Error("preference \"" + key + "\" not deleted: " + sqlite3_errmsg(db_));
}

void Prefs::DeleteAll() {
  if (db_ && sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK)
    Log::Error(std::string("preferences not deleted: ") + sqlite3_errmsg(db_));
}

std::string Prefs::GetString(const std::string& key, const std::string& fallback) const {
  auto r = Get(key);
  return (r && r->kind == kString) ? r->text : fallback;
}

int Prefs::GetInt(const std::string& key, int fallback) const {
  auto r = Get(key);
  if (!r || r->kind != kInt) return fallback;
  // std::stoi throws when the text does not start with a number or the number does not fit an int;
  // the caller then gets the fallback.
  try {
    return std::stoi(r->text);
  } catch (...) {
    return fallback;
  }
}

float Prefs::GetFloat(const std::string& key, float fallback) const {
  auto r = Get(key);
  if (!r || r->kind != kFloat) return fallback;
  try {
    return std::stof(r->text);
  } catch (...) {
    return fallback;
  }
}

void Prefs::SetString(const std::string& key, const std::string& value) { Put(key, kString, value); }
void Prefs::SetInt(const std::string& key, int value) { Put(key, kInt, std::to_string(value)); }
void Prefs::SetFloat(const std::string& key, float value) {
  char buf[64];
  // Nine significant digits are enough to tell any two floats apart: 0.1f is stored as
  // "0.100000001", where "0.1" would hide the difference from its neighbours in other cases.
  std::snprintf(buf, sizeof buf, "%.9g", value);
  Put(key, kFloat, buf);
}

}  // namespace eng
