#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The store's files on disk: its private folder, its private files, the lock that keeps a
// second running copy out, and moving a damaged file aside.
namespace prefs_files {

// Creates `folder` and its missing parents with owner-only permissions (0700). False with the
// reason in `error` when it cannot.
bool CreatePrivateFolder(const std::filesystem::path& folder, std::string& error);

// Creates `file` with owner-only permissions (0600) when it is missing, and makes the folder's
// entry for it durable. An existing file is left as it is.
bool CreatePrivateFile(const std::filesystem::path& file, std::string& error);

// Moves `file` and its side files (`-wal`, `-shm`) to `<file>.damaged-<UTC time>`; never
// deletes anything. Returns the new name of the main file, or an empty path with `error`.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& error);

}  // namespace prefs_files

// An exclusive lock on a file beside the store, held while the store is open. The OS drops
// it when the process ends, however it ends.
class PrefsLock {
 public:
  enum class Result { Acquired, HeldElsewhere, Failed };

  PrefsLock() = default;
  ~PrefsLock();
  PrefsLock(const PrefsLock&) = delete;
  PrefsLock& operator=(const PrefsLock&) = delete;

  Result Acquire(const std::filesystem::path& lockFile, std::string& error);
  void Release();

 private:
  int fd_ = -1;
};

}  // namespace engine
