#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/prefs/PrefsValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The store's SQLite file: one table of keys and values. Keys and values only ever reach SQL
// as bound parameters.
//
// Durability: WAL journal with synchronous=FULL. Each commit appends to the WAL and syncs it
// before COMMIT returns, so a transaction that committed survives a crash or power loss, and
// one cut off midway is rolled back whole when the file is next opened.
class PrefsDatabase {
 public:
  enum class OpenResult { Ok, Damaged, Unwritable };
  // The changes of one save: a clear of everything first (when asked), then each key's new
  // value, or its removal (no value).
  struct Batch {
    bool clearAll = false;
    const std::map<std::string, std::optional<PrefsValue>, std::less<>>* changes = nullptr;
  };

  PrefsDatabase() = default;
  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  // Opens the file, sets the durability settings, checks it whole and reads every row into
  // `values`. On failure the database is closed and `error` says why.
  OpenResult Open(const std::filesystem::path& file,
                  std::map<std::string, PrefsValue, std::less<>>& values, std::string& error);
  void Close();

  // Writes the batch in one transaction; returns once it is durable. On failure nothing of
  // the batch is written and `error` says why.
  bool Write(const Batch& batch, std::string& error);

  // What the open connection reports, for checks: "wal" and 2 (FULL).
  std::string journalMode() const;
  int synchronous() const;

 private:
  OpenResult Configure(std::string& error);
  OpenResult ReadAll(std::map<std::string, PrefsValue, std::less<>>& values, std::string& error);
  OpenResult Failure(int code, const std::string& step, std::string& error) const;
  bool Exec(const char* sql, std::string& error);
  bool Prepare(const char* sql, sqlite3_stmt*& statement, std::string& error);
  bool WriteChange(const std::string& key, const std::optional<PrefsValue>& value,
                   std::string& error);
  bool Step(sqlite3_stmt* statement, std::string& error);
  std::string Message() const;
  std::string PragmaText(const char* sql) const;

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* clear_ = nullptr;
};

}  // namespace engine
