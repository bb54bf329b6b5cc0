#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PrefsValue.h"

namespace engine {

class PrefsDatabase;
class PrefsLock;

// The persistent key-value store: integers, floats and texts by key, in one SQLite file.
// Reads come from memory; changes wait in memory until Save, which writes all of them in one
// durable transaction. Main thread only.
class PrefsStore {
 public:
  static constexpr const char* kFileName = "prefs.sqlite3";

  // The store in `folder`/prefs.sqlite3, made with owner-only permissions when missing. It
  // never fails: each bad state logs one error and gives a usable store. A damaged or foreign
  // file is moved aside as prefs.sqlite3.damaged-<time> and a fresh store starts; an
  // unwritable folder, or a store held by another running copy of the game, gives a store in
  // memory for this session.
  static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& folder);
  // A store that lives in memory only; Save reports false.
  static std::unique_ptr<PrefsStore> InMemory();

  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  void SetInt(std::string_view key, std::int32_t value);
  // ArgumentError for NaN, which the file cannot hold; infinities are kept.
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string value);
  // The stored value, or `defaultValue` when the key is missing or holds another kind.
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Every key with its value, in key order.
  const std::map<std::string, PrefsValue, std::less<>>& GetAllKeysAndValues() const {
    return values_;
  }

  // Writes every pending change in one transaction and returns once it is durable. False when
  // the store lives in memory or the write failed (logged once per failure); the changes then
  // stay pending for the next Save.
  bool Save();
  bool hasPendingChanges() const { return clearAll_ || !pending_.empty(); }

  // False for a store in memory.
  bool persistent() const { return database_ != nullptr; }
  // The file, or empty for a store in memory.
  const std::filesystem::path& path() const { return path_; }
  // As the open connection reports them ("wal", 2 for FULL); "" and -1 in memory.
  std::string journalMode() const;
  int synchronous() const;

 private:
  PrefsStore();
  using Changes = std::map<std::string, std::optional<PrefsValue>, std::less<>>;

  void Set(std::string_view key, PrefsValue value);
  // The pending change of `key`, made from a spare node when the key has none yet.
  std::optional<PrefsValue>& Pending(std::string_view key);
  template <class T>
  const T* Find(std::string_view key) const;
  bool OpenFile(const std::filesystem::path& folder);
  bool OpenDatabase();

  std::map<std::string, PrefsValue, std::less<>> values_;
  // Keys changed since the last Save: the new value, or nothing for a removal.
  Changes pending_;
  // Nodes of saved changes, kept with their key's room so that the next change of a key
  // allocates nothing.
  std::vector<Changes::node_type> spareChanges_;
  bool clearAll_ = false;
  std::filesystem::path path_;
  std::unique_ptr<PrefsLock> lock_;
  std::unique_ptr<PrefsDatabase> database_;
};

}  // namespace engine
