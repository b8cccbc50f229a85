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
  sqlite3_stmt* s = nullptr;
  Stmt(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
  ~Stmt() { sqlite3_finalize(s); }
  explicit operator bool() const { return s != nullptr; }
};
}  // namespace

Prefs::~Prefs() { Close(); }

void Prefs::Close() {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool Prefs::OpenFile() {
  if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    Close();
    return false;
  }
  sqlite3_busy_timeout(db_, 2000);
  // A damaged file fails one of these: the check, or the table.
  bool ok = sqlite3_exec(db_, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (ok) {
    Stmt check(db_, "PRAGMA quick_check");
    ok = check && sqlite3_step(check.s) == SQLITE_ROW &&
         std::string(reinterpret_cast<const char*>(sqlite3_column_text(check.s, 0))) == "ok";
  }
  ok = ok && sqlite3_exec(db_,
                          "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                          "value TEXT NOT NULL)",
                          nullptr, nullptr, nullptr) == SQLITE_OK;
  if (ok) {
    Stmt probe(db_, "SELECT key, kind, value FROM prefs LIMIT 1");
    ok = bool(probe) && sqlite3_step(probe.s) != SQLITE_ERROR;
  }
  if (!ok) Close();
  return ok;
}

bool Prefs::Open(const std::string& file) {
  Close();
  file_ = file;
  std::error_code ec;
  fs::create_directories(fs::path(file).parent_path(), ec);
  if (OpenFile()) return true;
  if (fs::exists(file, ec)) {
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    std::string aside = file + ".damaged-" + std::to_string(stamp);
    fs::rename(file, aside, ec);
    fs::remove(file + "-journal", ec);
    Log::Warning("preference store " + file + " is damaged; kept as " + aside + ", starting a fresh one");
    if (OpenFile()) return true;
  }
  Log::Error("preference store " + file + " cannot be opened; preferences will not be kept");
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
  const unsigned char* t = sqlite3_column_text(q.s, 1);
  r.text = t ? reinterpret_cast<const char*>(t) : "";
  return r;
}

void Prefs::Put(const std::string& key, int kind, const std::string& text) {
  if (!db_) return;
  Stmt q(db_, "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
              "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
  if (!q) return;
  sqlite3_bind_text(q.s, 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(q.s, 2, kind);
  sqlite3_bind_text(q.s, 3, text.c_str(), int(text.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(q.s) != SQLITE_DONE) Log::Error("preference \"" + key + "\" not stored: " + sqlite3_errmsg(db_));
}

bool Prefs::HasKey(const std::string& key) const { return Get(key).has_value(); }

void Prefs::DeleteKey(const std::string& key) {
  if (!db_) return;
  Stmt q(db_, "DELETE FROM prefs WHERE key = ?1");
  if (!q) return;
  sqlite3_bind_text(q.s, 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
  sqlite3_step(q.s);
}

void Prefs::DeleteAll() {
  if (db_) sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr);
}

std::string Prefs::GetString(const std::string& key, const std::string& fallback) const {
  auto r = Get(key);
  return (r && r->kind == kString) ? r->text : fallback;
}

int Prefs::GetInt(const std::string& key, int fallback) const {
  auto r = Get(key);
  if (!r || r->kind != kInt) return fallback;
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
  std::snprintf(buf, sizeof buf, "%.9g", value);
  Put(key, kFloat, buf);
}

}  // namespace eng
