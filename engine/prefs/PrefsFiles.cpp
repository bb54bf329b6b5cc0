/*
 * Prepares the places on disk that the store needs and guards them with an advisory lock. Missing
 * folders and files are created with owner-only modes, and a damaged file is renamed with its side
 * files under a free name. After creating or renaming entries the code syncs the containing
 * folder, because a new name may otherwise be lost in a power cut. System call errors are turned
 * into text for the caller.
 */
#include "engine/prefs/PrefsFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>
#include <vector>

namespace engine {
namespace prefs_files {
namespace {

std::string Reason(int error) {
  return std::generic_category().message(error);
}

// Best effort: a folder that cannot be opened or synced is not reported.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

bool Exists(const std::filesystem::path& path) {
  struct stat info {};
  // lstat does not follow links, so a link to nowhere still counts as a taken name.
  return ::lstat(path.c_str(), &info) == 0;
}

// `<file>.damaged-<time>`, with a counter when that name is taken.
std::filesystem::path FreeDamagedName(const std::filesystem::path& file) {
  const std::string base = file.string() + ".damaged-" + UtcStamp();
  std::filesystem::path name = base;
  // rename replaces an existing target, so the main and the `-wal` names must both be free. The
  // names tried are the base, then base-1, base-2 and so on.
  for (int n = 1; Exists(name) || Exists(name.string() + "-wal"); ++n) {
    name = base + "-" + std::to_string(n);
  }
  return name;
}

}  // namespace

bool CreatePrivateFolder(const std::filesystem::path& folder, std::string& error) {
  std::vector<std::filesystem::path> missing;
  // Climbs until something exists. For /a/b/c with only /a present, `missing` holds /a/b/c and
  // /a/b; the loop below runs backwards to create parents first.
  for (std::filesystem::path p = folder; !p.empty() && !Exists(p); p = p.parent_path()) {
    missing.push_back(p);
    // The root is its own parent, so the climb would not end without this.
    if (p == p.parent_path()) break;
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    // EEXIST is fine: another process may have created the folder since the check. The stat below
    // settles whether it really is a folder.
    if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) {
      error = "cannot create " + it->string() + ": " + Reason(errno);
      return false;
    }
  }
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    error = folder.string() + " is not a folder";
    return false;
  }
  if (!missing.empty()) SyncFolder(folder.parent_path());
  return true;
}

bool CreatePrivateFile(const std::filesystem::path& file, std::string& error) {
  if (Exists(file)) return true;
  // O_EXCL makes the creation fail if the file appeared after the check; that file is then left
  // alone and counts as success.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (errno == EEXIST) return true;
    error = "cannot create " + file.string() + ": " + Reason(errno);
    return false;
  }
  ::close(fd);
  SyncFolder(file.parent_path());
  return true;
}

std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& error) {
  const std::filesystem::path target = FreeDamagedName(file);
  if (::rename(file.c_str(), target.c_str()) != 0) {
    error = "cannot move " + file.string() + " aside: " + Reason(errno);
    return {};
  }
  // The side files belong to the damaged file; they go with it so a fresh store cannot
  // pick them up.
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::filesystem::path side = file.string() + suffix;
    if (Exists(side)) ::rename(side.c_str(), (target.string() + suffix).c_str());
  }
  SyncFolder(file.parent_path());
  return target;
}

}  // namespace prefs_files

PrefsLock::~PrefsLock() {
  Release();
}

PrefsLock::Result PrefsLock::Acquire(const std::filesystem::path& lockFile, std::string& error) {
  Release();
  const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = "cannot open the lock " + lockFile.string() + ": " + prefs_files::Reason(errno);
    return Result::Failed;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // errno is saved first because close may overwrite it.
    const int why = errno;
    ::close(fd);
    if (why == EWOULDBLOCK) {
      error = "the lock " + lockFile.string() + " is held by another running copy of the game";
      return Result::HeldElsewhere;
    }
    error = "cannot take the lock " + lockFile.string() + ": " + prefs_files::Reason(why);
    return Result::Failed;
  }
  fd_ = fd;
  return Result::Acquired;
}

void PrefsLock::Release() {
  // Nothing is held, so a repeated release does nothing. The lock file itself stays on disk.
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
}

}  // namespace engine
