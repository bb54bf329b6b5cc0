/*
 * Keeps all settings in a map in memory and records what changed since the last save. Getters read
 * values_ alone; setters and deletes update values_ and note the same change in pending_, which
 * Save hands to the database as one batch. Opening takes the lock before it touches the database,
 * and any failure leaves a store that works without a file. In pending_ an entry without a value
 * stands for a removal, and clearAll_ for a wipe that comes before the entries.
 */
#include "engine/prefs/PrefsStore.h"

#include <cmath>
#include <utility>

#include "engine/core/Errors.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsDatabase.h"
#include "engine/prefs/PrefsFiles.h"

namespace engine {
namespace {

constexpr const char* kInMemory = "; settings are kept in memory for this session and not saved";

}  // namespace

PrefsStore::PrefsStore() = default;
PrefsStore::~PrefsStore() = default;

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::filesystem::path& folder) {
  std::unique_ptr<PrefsStore> store(new PrefsStore());
  // Open returns a store even on failure. The database goes before the lock, so the file is closed
  // while the lock is still held.
  if (!store->OpenFile(folder)) {
    store->database_.reset();
    store->lock_.reset();
    store->path_.clear();
  }
  return store;
}

std::unique_ptr<PrefsStore> PrefsStore::InMemory() {
  return std::unique_ptr<PrefsStore>(new PrefsStore());
}

bool PrefsStore::OpenFile(const std::filesystem::path& folder) {
  std::string error;
  if (!prefs_files::CreatePrivateFolder(folder, error)) {
    Log::Error("Prefs: the data folder is not writable (" + error + ")" + kInMemory);
    return false;
  }
  path_ = folder / kFileName;
  lock_ = std::make_unique<PrefsLock>();
  const PrefsLock::Result locked = lock_->Acquire(path_.string() + ".lock", error);
  if (locked == PrefsLock::Result::HeldElsewhere) {
    Log::Error("Prefs: " + path_.string() + " is in use: " + error + kInMemory);
    return false;
  }
  if (locked == PrefsLock::Result::Failed) {
    Log::Error("Prefs: the data folder is not writable (" + error + ")" + kInMemory);
    return false;
  }
  return OpenDatabase();
}

bool PrefsStore::OpenDatabase() {
  std::string error;
  // The first round may find damage and move the file aside; the second then starts from a new
  // empty file. If that fails as damaged too, the loop ends and the store stays in memory.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!prefs_files::CreatePrivateFile(path_, error)) {
      Log::Error("Prefs: the data folder is not writable (" + error + ")" + kInMemory);
      return false;
    }
    database_ = std::make_unique<PrefsDatabase>();
    values_.clear();
    const PrefsDatabase::OpenResult result = database_->Open(path_, values_, error);
    if (result == PrefsDatabase::OpenResult::Ok) return true;
    database_.reset();
    values_.clear();
    // The file is left where it is, since its contents may be fine and only access failed.
    if (result == PrefsDatabase::OpenResult::Unwritable) {
      Log::Error("Prefs: " + path_.string() + " cannot be written (" + error + ")" + kInMemory);
      return false;
    }
    std::string moveError;
    const std::filesystem::path aside = prefs_files::MoveAside(path_, moveError);
    if (aside.empty()) {
      Log::Error("Prefs: " + path_.string() + " is damaged (" + error + ") and " + moveError +
                 kInMemory);
      return false;
    }
    Log::Error("Prefs: " + path_.string() + " is damaged (" + error + "); kept it as " +
               aside.filename().string() + " and started a fresh store");
  }
  Log::Error("Prefs: a fresh " + path_.string() + " cannot be opened" + kInMemory);
  return false;
}

// A key that is already there is found by view: setting it again builds no key.
void PrefsStore::Set(std::string_view key, PrefsValue value) {
  // The pending slot gets a copy first, because the value is moved into values_ below.
  Pending(key) = value;
  if (const auto stored = values_.find(key); stored != values_.end()) {
    stored->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
}

std::optional<PrefsValue>& PrefsStore::Pending(std::string_view key) {
  if (const auto pending = pending_.find(key); pending != pending_.end()) return pending->second;
  if (spareChanges_.empty()) return pending_.emplace(std::string(key), std::nullopt).first->second;
  // Map nodes left over from earlier saves are used again, so a key that changes often needs no
  // new node after each save. The key is rewritten while the node is outside the map, where that
  // is allowed.
  Changes::node_type node = std::move(spareChanges_.back());
  spareChanges_.pop_back();
  node.key().assign(key);
  // Empties the old value, so a reused slot looks like a new one. DeleteKey and Set then decide
  // what it holds.
  node.mapped().reset();
  return pending_.insert(std::move(node)).position->second;
}

void PrefsStore::SetInt(std::string_view key, std::int32_t value) {
  Set(key, value);
}

void PrefsStore::SetFloat(std::string_view key, float value) {
  // SQLite stores NaN as NULL, which the value column refuses, so one NaN would make the whole
  // batch fail at the next save.
  if (std::isnan(value)) {
    throw ArgumentError("Prefs: the float for \"" + std::string(key) + "\" is NaN");
  }
  Set(key, value);
}

void PrefsStore::SetString(std::string_view key, std::string value) {
  Set(key, std::move(value));
}

template <class T>
const T* PrefsStore::Find(std::string_view key) const {
  const auto found = values_.find(key);
  // get_if gives null for another kind, so nothing is converted: GetInt on a key that holds the
  // float 2.0 returns the default.
  return found != values_.end() ? std::get_if<T>(&found->second) : nullptr;
}

std::int32_t PrefsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  const auto* value = Find<std::int32_t>(key);
  return value != nullptr ? *value : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
  const auto* value = Find<float>(key);
  return value != nullptr ? *value : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto* value = Find<std::string>(key);
  return value != nullptr ? *value : std::string(defaultValue);
}

bool PrefsStore::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void PrefsStore::DeleteKey(std::string_view key) {
  const auto found = values_.find(key);
  // Deleting an absent key records no change, so it causes no write.
  if (found == values_.end()) return;
  values_.erase(found);
  Pending(key).reset();
}

void PrefsStore::DeleteAll() {
  values_.clear();
  // Earlier changes are pointless once the table is wiped. After DeleteAll and then SetInt("x",
  // 1), the batch is a clear followed by one upsert, leaving just x.
  pending_.clear();
  clearAll_ = true;
}

bool PrefsStore::Save() {
  // A store without a file reports false even when nothing changed.
  if (database_ == nullptr) return false;
  if (!hasPendingChanges()) return true;
  std::string error;
  // The write takes effect whole or not at all, so after a failure pending_ and clearAll_ still
  // describe exactly what the next Save must send.
  if (!database_->Write({clearAll_, &pending_}, error)) {
    Log::Error("Prefs: saving " + path_.string() + " failed (" + error +
               "); the changes stay pending");
    return false;
  }
  // Saved entries are moved node by node into the spares for Pending to reuse. Reserving first
  // means that the vector does not grow during the loop.
  spareChanges_.reserve(spareChanges_.size() + pending_.size());
  while (!pending_.empty()) spareChanges_.push_back(pending_.extract(pending_.begin()));
  clearAll_ = false;
  return true;
}

std::string PrefsStore::journalMode() const {
  return database_ != nullptr ? database_->journalMode() : std::string();
}

int PrefsStore::synchronous() const {
  return database_ != nullptr ? database_->synchronous() : -1;
}

}  // namespace engine
