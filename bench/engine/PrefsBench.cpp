/*
 * Shows what the preferences store costs on top of SQLite by timing the same small write both
 * ways. In each benchmark an iteration stores a new value under one key and commits it, and a
 * failed setup or write is reported as an error, not as a time.
 */
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/prefs/PrefsStore.h"

// One integer set and a durable save through the store, beside the same upsert and commit
// written directly against SQLite with the same journal (WAL) and synchronous (FULL)
// settings. Both write to a fresh folder in the temporary folder (TMPDIR picks the disk).
namespace {

namespace fs = std::filesystem;

// The name keeps the two benchmarks apart and the process id keeps parallel runs apart. Removing
// the folder first clears what an earlier process with the same id may have left.
class BenchFolder {
 public:
  explicit BenchFolder(const char* name)
      : path_(fs::temp_directory_path() /
              (std::string("swapsprint-bench-") + name + "-" + std::to_string(::getpid()))) {
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~BenchFolder() {
    // With an error code, remove_all reports a failed removal there and does not throw it out of
    // the destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

void BM_PrefsSetIntSave(benchmark::State& state) {
  // Declared before the store, so it is destroyed after it: the store is gone before its files are
  // removed.
  BenchFolder folder("prefs");
  auto store = engine::PrefsStore::Open(folder.path());
  if (!store->persistent()) state.SkipWithError("the store did not open");
  std::int32_t value = 0;
  for (auto _ : state) {
    // The value changes on every pass, so each Save has a real change to write.
    store->SetInt("coins", ++value);
    if (!store->Save()) state.SkipWithError("Save failed");
  }
}
BENCHMARK(BM_PrefsSetIntSave)->Unit(benchmark::kMicrosecond);

bool Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void BM_SqliteRawUpsertCommit(benchmark::State& state) {
  BenchFolder folder("raw");
  const std::string file = (folder.path() / "raw.sqlite3").string();
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  // The chain stops at the first step that fails, which leaves `upsert` null. The error then keeps
  // the timed loop from running, and finalizing a null statement does nothing.
  const bool ready =
      sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
          SQLITE_OK &&
      Exec(db, "PRAGMA journal_mode=WAL") && Exec(db, "PRAGMA synchronous=FULL") &&
      Exec(db,
           "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID") &&
      sqlite3_prepare_v2(db,
                         "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                         "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                         -1, &upsert, nullptr) == SQLITE_OK;
  if (!ready) state.SkipWithError("SQLite did not open");
  int value = 0;
  for (auto _ : state) {
    bool ok = Exec(db, "BEGIN IMMEDIATE");
    sqlite3_bind_text(upsert, 1, "coins", 5, SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, ++value);
    ok = ok && sqlite3_step(upsert) == SQLITE_DONE;
    // SQLite refuses new bindings on a statement that has been stepped and not reset, so the next
    // pass depends on this.
    sqlite3_reset(upsert);
    if (!ok || !Exec(db, "COMMIT")) state.SkipWithError("the commit failed");
  }
  sqlite3_finalize(upsert);
  sqlite3_close_v2(db);
}
BENCHMARK(BM_SqliteRawUpsertCommit)->Unit(benchmark::kMicrosecond);

}  // namespace
