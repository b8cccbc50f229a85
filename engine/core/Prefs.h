#pragma once
// The preference store: one SQLite file in the per-user data folder. Every write is
// committed at once. A file that fails the full integrity check is renamed aside (with its
// journal) with a warning and a fresh one used; a locked or unreadable file is left alone.
#include <optional>
#include <string>

struct sqlite3;

namespace eng {

class Prefs {
 public:
  Prefs() = default;
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  enum class OpenResult { Ok, Locked, Unreadable, Damaged };

  /// Opens (or creates) the store file; false, logged, when no store is usable this run.
  bool Open(const std::string& file);
  /// How the file was found by the last Open (Damaged: it was set aside).
  OpenResult lastOpen() const { return lastOpen_; }
  void Close();
  bool isOpen() const { return db_ != nullptr; }
  const std::string& file() const { return file_; }

  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  int GetInt(const std::string& key, int fallback = 0) const;
  float GetFloat(const std::string& key, float fallback = 0) const;
  void SetString(const std::string& key, const std::string& value);
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);

 private:
  enum Kind { kString = 0, kInt = 1, kFloat = 2 };
  struct Row {
    int kind;
    std::string text;
  };
  std::optional<Row> Get(const std::string& key) const;
  void Put(const std::string& key, int kind, const std::string& text);
  OpenResult OpenFile();
  OpenResult Setup();

  sqlite3* db_ = nullptr;
  std::string file_;
  std::string why_;  // SQLite's words for the last failure
  OpenResult lastOpen_ = OpenResult::Ok;
};

}  // namespace eng
