#pragma once
// The preference store: one SQLite file in the per-user data folder. Every write is
// committed at once. A damaged file is renamed aside with a warning and a fresh one used.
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

  /// Opens (or creates) the store file; false only when no store could be made at all.
  bool Open(const std::string& file);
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
  bool OpenFile();

  sqlite3* db_ = nullptr;
  std::string file_;
};

}  // namespace eng
