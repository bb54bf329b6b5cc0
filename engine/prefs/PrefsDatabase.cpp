/*
 * Loads the whole preferences table into a map when the file opens, and later writes batches of
 * changes back in single transactions. Open runs Configure, which sets the journal, checks the
 * file and prepares the three write statements, and then ReadAll. Failures are sorted into damaged
 * and unwritable, so the caller can tell a bad file from one it merely cannot use. Write needs a
 * successful Open first, and reuses the prepared statements until Close finalizes them.
 */
#include "engine/prefs/PrefsDatabase.h"

#include <sqlite3.h>

#include <limits>

namespace engine {
namespace {

// How long SQLite keeps retrying a locked file before it reports busy.
constexpr int kBusyTimeoutMs = 2000;

bool IsDamage(int code) {
  // Extended result codes keep the primary code in the low byte: 267 & 0xff is 11, SQLITE_CORRUPT.
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

void Bind(sqlite3_stmt* statement, int index, const PrefsValue& value) {
  if (const auto* integer = std::get_if<std::int32_t>(&value)) {
    sqlite3_bind_int(statement, index, *integer);
  } else if (const auto* real = std::get_if<float>(&value)) {
    sqlite3_bind_double(statement, index, *real);
  } else {
    const std::string& text = std::get<std::string>(value);
    // SQLITE_STATIC means SQLite takes no copy, so the text must stay alive and unchanged until
    // Step has run the statement and cleared its bindings.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  // The text is fetched before its length, so the byte count belongs to the UTF-8 form. Passing
  // the length keeps embedded zero bytes.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text != nullptr ? std::string(text, sqlite3_column_bytes(statement, column))
                         : std::string();
}

// The row's value, or nothing when it is not one this store writes.
std::optional<PrefsValue> ColumnValue(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: {
      const sqlite3_int64 value = sqlite3_column_int64(statement, column);
      // SQLite integers have 64 bits. A stored 2147483648 is one above the int32 maximum and is
      // refused rather than wrapped.
      if (value < std::numeric_limits<std::int32_t>::min() ||
          value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
      }
      return PrefsValue(static_cast<std::int32_t>(value));
    }
    case SQLITE_FLOAT:
      return PrefsValue(static_cast<float>(sqlite3_column_double(statement, column)));
    case SQLITE_TEXT:
      return PrefsValue(ColumnText(statement, column));
    default:
      return std::nullopt;
  }
}

}  // namespace

PrefsDatabase::~PrefsDatabase() {
  Close();
}

PrefsDatabase::OpenResult PrefsDatabase::Open(
    const std::filesystem::path& file, std::map<std::string, PrefsValue, std::less<>>& values,
    std::string& error) {
  Close();
  // Without the create flag a missing file is an error, so the caller creates it beforehand. An
  // empty file is a valid empty database.
  const int code = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
  if (code != SQLITE_OK) return Failure(code, "open", error);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  OpenResult result = Configure(error);
  if (result == OpenResult::Ok) result = ReadAll(values, error);
  if (result != OpenResult::Ok) Close();
  return result;
}

PrefsDatabase::OpenResult PrefsDatabase::Configure(std::string& error) {
  // The journal mode is the first read of the file: a file that is not a database fails here.
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &statement, nullptr);
  if (code == SQLITE_OK) code = sqlite3_step(statement);
  // The mode is copied out before the finalize, which frees the column text. SQLite answers with
  // the mode in force, even when it could not switch, hence the comparison below.
  const std::string mode = code == SQLITE_ROW ? ColumnText(statement, 0) : std::string();
  sqlite3_finalize(statement);
  if (code != SQLITE_ROW) return Failure(code, "set the journal mode", error);
  if (mode != "wal") {
    error = "the file cannot use a write-ahead journal (mode \"" + mode + "\")";
    return OpenResult::Unwritable;
  }
  if (!Exec("PRAGMA synchronous=FULL", error)) return OpenResult::Unwritable;
  if (PragmaText("PRAGMA quick_check") != "ok") {
    error = "the integrity check failed";
    return OpenResult::Damaged;
  }
  // The value column has no declared type, so SQLite keeps each value's own kind: the text "12"
  // stays text and the float 1.0 stays a float. ColumnValue relies on this to restore the right
  // alternative.
  code = sqlite3_exec(db_,
                      "CREATE TABLE IF NOT EXISTS prefs "
                      "(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID",
                      nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) return Failure(code, "create the table", error);
  // An existing prefs table with other columns passes the CREATE above and fails here, which is
  // why a failed prepare counts as damage.
  if (!Prepare("INSERT INTO prefs (key, value) VALUES (?1, ?2) "
               "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
               upsert_, error) ||
      !Prepare("DELETE FROM prefs WHERE key = ?1", remove_, error) ||
      !Prepare("DELETE FROM prefs", clear_, error)) {
    return OpenResult::Damaged;
  }
  return OpenResult::Ok;
}

PrefsDatabase::OpenResult PrefsDatabase::ReadAll(
    std::map<std::string, PrefsValue, std::less<>>& values, std::string& error) {
  sqlite3_stmt* select = nullptr;
  if (!Prepare("SELECT key, value FROM prefs", select, error)) return OpenResult::Damaged;
  int code = SQLITE_ROW;
  while ((code = sqlite3_step(select)) == SQLITE_ROW) {
    std::optional<PrefsValue> value = ColumnValue(select, 1);
    // One unreadable row rejects the whole file. Rows read before it are already in `values`, so
    // the caller has to discard them.
    if (!value) {
      error = "the key \"" + ColumnText(select, 0) + "\" holds a value of no known kind";
      sqlite3_finalize(select);
      return OpenResult::Damaged;
    }
    values.insert_or_assign(ColumnText(select, 0), std::move(*value));
  }
  sqlite3_finalize(select);
  // The loop ends on any code but a row; only SQLITE_DONE means that the table was read to its
  // end.
  if (code != SQLITE_DONE) return Failure(code, "read the values", error);
  return OpenResult::Ok;
}

void PrefsDatabase::Close() {
  // Finalizing a null statement does nothing, so Close works on a partly configured database and
  // can be called twice.
  for (sqlite3_stmt** statement : {&upsert_, &remove_, &clear_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  if (db_ != nullptr) sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool PrefsDatabase::Write(const Batch& batch, std::string& error) {
  if (db_ == nullptr) {
    error = "the store is not open";
    return false;
  }
  // IMMEDIATE takes the write lock up front, so waiting for another connection happens here and
  // not halfway through the batch.
  if (!Exec("BEGIN IMMEDIATE", error)) return false;
  // The clear runs before the changes, so keys set after a clear survive it. Without a clear, `ok`
  // starts out true and no statement runs.
  bool ok = !batch.clearAll || Step(clear_, error);
  if (batch.changes != nullptr) {
    for (auto it = batch.changes->begin(); ok && it != batch.changes->end(); ++it) {
      ok = WriteChange(it->first, it->second, error);
    }
  }
  if (ok && Exec("COMMIT", error)) return true;
  // Also reached when COMMIT fails, which can leave the transaction open. The result is ignored
  // because `error` already holds the first cause.
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

bool PrefsDatabase::WriteChange(const std::string& key, const std::optional<PrefsValue>& value,
                                std::string& error) {
  // Both statements take the key as parameter 1; only the upsert has a parameter 2. Removing a key
  // that has no row still succeeds.
  sqlite3_stmt* statement = value ? upsert_ : remove_;
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (value) Bind(statement, 2, *value);
  return Step(statement, error);
}

bool PrefsDatabase::Step(sqlite3_stmt* statement, std::string& error) {
  const int code = sqlite3_step(statement);
  // The reset makes the statement ready for the next change, and clearing the bindings drops its
  // pointers into the caller's strings.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (code == SQLITE_DONE) return true;
  error = Message();
  return false;
}

std::string PrefsDatabase::journalMode() const {
  return PragmaText("PRAGMA journal_mode");
}

int PrefsDatabase::synchronous() const {
  const std::string level = PragmaText("PRAGMA synchronous");
  return level.empty() ? -1 : std::stoi(level);
}

PrefsDatabase::OpenResult PrefsDatabase::Failure(int code, const std::string& step,
                                                 std::string& error) const {
  error = "cannot " + step + ": " + (db_ != nullptr ? Message() : sqlite3_errstr(code));
  // Codes not known to mean damage become Unwritable, so a full disk or a locked file does not
  // condemn the data.
  return IsDamage(code) ? OpenResult::Damaged : OpenResult::Unwritable;
}

bool PrefsDatabase::Exec(const char* sql, std::string& error) {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  error = Message();
  return false;
}

bool PrefsDatabase::Prepare(const char* sql, sqlite3_stmt*& statement, std::string& error) {
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) ==
      SQLITE_OK) {
    return true;
  }
  error = "cannot prepare a statement: " + Message();
  return false;
}

std::string PrefsDatabase::Message() const {
  return sqlite3_errmsg(db_);
}

std::string PrefsDatabase::PragmaText(const char* sql) const {
  if (db_ == nullptr) return {};
  sqlite3_stmt* statement = nullptr;
  std::string text;
  if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW) {
    text = ColumnText(statement, 0);
  }
  sqlite3_finalize(statement);
  return text;
}

}  // namespace engine
