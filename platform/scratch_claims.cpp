#include "platform/scratch_claims.h"

#include "platform/file_names.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QRandomGenerator>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <string_view>

namespace plat {
namespace {

// Scratch files and the lock files of their claims are this old before the clean-up takes
// them: an open viewer may still be showing a younger one.
constexpr std::time_t kStaleAfter = 24 * 60 * 60;
// What the clean-up of a start takes: worked solutions, their pictures, and the bitmaps of
// picture conversions that never ended.
constexpr std::string_view kStaleExtensions[] = {".rex", ".jpg", ".bmp"};
constexpr std::string_view kClaimPrefix = "stgr_run";
constexpr std::string_view kClaimExtension = ".lock";
// A claim lists a few names per report; more than this is no claim of ours.
constexpr std::size_t kLargestClaim = 1024 * 1024;
// Claims made before giving up when every name drawn is taken; the same for new scratch files.
constexpr int kClaimAttempts = 100;

// Letters drawn at random for a name of a file's own.
std::string DrawnLetters() {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string letters;
  for (std::size_t i = 0; i < kDrawnLetters; ++i) letters += kLetters[QRandomGenerator::global()->bounded(36)];
  return letters;
}

bool IsClaimName(std::string_view name) {
  return name.starts_with(kClaimPrefix) && name.ends_with(kClaimExtension);
}

bool IsStaleKind(std::string_view name) {
  for (const std::string_view extension : kStaleExtensions) {
    if (name.ends_with(extension)) return true;
  }
  return false;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The claims in one scratch folder whose programs still run.
struct RunningClaims {
  std::set<std::string> claims;  // the lock files' names
  std::set<std::string> held;    // the names they list
};

// The claim file `name` of the scratch folder open at `folder`: when a running program keeps
// it locked, it and the names it lists go into `running`. Otherwise nothing; the claim of a
// program that ended is removed once it is stale. A claim whose lock cannot even be asked
// about is taken to be held, so that nothing is lost on a file system that keeps no locks.
void ReadClaim(int folder, const char* name, std::time_t now, RunningClaims& running) {
  const FileDescriptor claim(::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!claim) return;
  struct stat st {};
  if (::fstat(claim.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid()) return;
  if (::flock(claim.get(), LOCK_SH | LOCK_NB) == 0) {
    // Nobody holds it: what it lists is nobody's, and it goes as the files it listed do.
    if (now - st.st_mtime >= kStaleAfter) ::unlinkat(folder, name, 0);
    return;
  }
  running.claims.insert(name);
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(claim.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || text.size() > kLargestClaim) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    running.held.insert(text.substr(start, end - start));
  }
}

// The entries of the folder open at `folder` (which stays open).
std::vector<std::string> FolderEntries(int folder) {
  std::vector<std::string> names;
  FileDescriptor listed(::dup(folder));
  if (!listed) return names;
  // The listing takes the descriptor over, and closes it with itself.
  const std::unique_ptr<DIR, int (*)(DIR*)> entries(::fdopendir(listed.get()), &::closedir);
  if (!entries) return names;
  listed.release();
  while (const dirent* entry = ::readdir(entries.get())) names.emplace_back(entry->d_name);
  return names;
}

// The claims of running programs among `names`, entries of the scratch folder open at `folder`.
RunningClaims ReadRunningClaims(int folder, const std::vector<std::string>& names, std::time_t now) {
  RunningClaims running;
  for (const std::string& name : names) {
    if (IsClaimName(name)) ReadClaim(folder, name.c_str(), now, running);
  }
  return running;
}

}  // namespace

void RemoveStaleScratchFiles(const std::string& tempPath) {
  if (tempPath.empty()) return;
  const FileDescriptor folder(
      ::open(ScratchFolderOf(tempPath).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!folder) return;
  struct stat own {};
  if (::fstat(folder.get(), &own) != 0 || own.st_uid != ::getuid()) return;
  const std::vector<std::string> names = FolderEntries(folder.get());
  // What running programs hold is known before anything goes.
  const std::time_t now = std::time(nullptr);
  const RunningClaims running = ReadRunningClaims(folder.get(), names, now);
  for (const std::string& name : names) {
    if (!IsStaleKind(name) || running.held.contains(name)) continue;
    struct stat st {};
    if (::fstatat(folder.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISREG(st.st_mode) && st.st_uid == ::getuid() && now - st.st_mtime >= kStaleAfter) {
      ::unlinkat(folder.get(), name.c_str(), 0);
    }
  }
}

void RemoveUnheldScratchFiles(const std::vector<std::string>& paths) {
  std::map<std::string, RunningClaims> runningIn;  // by folder, read once each
  const std::time_t now = std::time(nullptr);
  const auto running = [&](const std::string& folder) -> const RunningClaims& {
    auto found = runningIn.find(folder);
    if (found == runningIn.end()) {
      RunningClaims claims;
      if (const FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); fd) {
        claims = ReadRunningClaims(fd.get(), FolderEntries(fd.get()), now);
      }
      found = runningIn.emplace(folder, std::move(claims)).first;
    }
    return found->second;
  };
  // A claim that nobody holds now can be held by nobody again (only its maker ever locked it),
  // so it goes with the files, after them.
  for (const bool claims : {false, true}) {
    for (const std::string& path : paths) {
      const std::string name = NamePart(path);
      if (IsClaimName(name) != claims) continue;
      const RunningClaims& here = running(FolderPart(path));
      if (!(claims ? here.claims : here.held).contains(name)) RemoveFile(path);
    }
  }
}

ScratchClaim::~ScratchClaim() { release(); }

bool ScratchClaim::hold(const std::string& path) {
  const std::string folder = FolderPart(path);
  const std::string name = NamePart(path);
  if (name.empty() || name.find('\n') != std::string::npos) return false;
  if (!lock_) {
    for (int attempt = 0; attempt < kClaimAttempts && !lock_; ++attempt) {
      const std::string claim =
          std::string(kClaimPrefix) + std::to_string(::getpid()) + "-" + DrawnLetters() + std::string(kClaimExtension);
      const std::string lockFile = JoinPath(folder, claim);
      // Locked at once: until it is a day old no clean-up takes a claim nobody holds, so the
      // moment before the lock is no danger.
      FileDescriptor fd(::open(lockFile.c_str(), O_RDWR | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
      if (!fd) {
        if (errno == EEXIST) continue;
        return false;
      }
      if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
        ::unlink(lockFile.c_str());
        return false;
      }
      lock_ = std::move(fd);
      folder_ = folder;
      lockFile_ = lockFile;
    }
    if (!lock_) return false;
  } else if (folder != folder_) {
    return false;
  }
  if (names_.contains(name)) return true;
  if (!WriteAll(lock_.get(), name + "\n")) return false;
  names_.insert(name);
  return true;
}

void ScratchClaim::release() {
  if (!lock_) return;
  // Removed while still locked, so that no clean-up sees it let go with files still listed.
  ::unlink(lockFile_.c_str());
  lock_.reset();
  lockFile_.clear();
  folder_.clear();
  names_.clear();
}

bool ScratchClaim::handOn(const std::function<bool()>& start) {
  if (!lock_) return start();
  // Open to inheritance for this one start only. Programs are started from the window's one
  // thread, so no other start falls between these lines and takes the lock along.
  const int flags = ::fcntl(lock_.get(), F_GETFD);
  if (flags >= 0) ::fcntl(lock_.get(), F_SETFD, flags & ~FD_CLOEXEC);
  const bool started = start();
  // The lock file stays: the started program holds it now, and when it has ended (or was
  // never started) nobody does, and the clean-ups take it.
  lock_.reset();
  lockFile_.clear();
  folder_.clear();
  names_.clear();
  return started;
}

std::string WriteScratchFileUnderNewName(const std::string& folder, const std::string& stem,
                                         const std::string& extension, const std::string& bytes, FileError* err) {
  for (int attempt = 0; attempt < kClaimAttempts; ++attempt) {
    const std::string path = JoinPath(folder, stem + "-" + DrawnLetters() + extension);
    // The name is this program's once the empty file stands; the writer then replaces it.
    const FileDescriptor taken(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!taken) {
      if (errno == EEXIST) continue;
      if (err) *err = SystemError(errno);
      return {};
    }
    if (WriteScratchFile(path, bytes, err)) return path;
    ::unlink(path.c_str());
    return {};
  }
  if (err) *err = SystemError(EEXIST);
  return {};
}

void KeepInheritedScratchClaims() {
  const std::unique_ptr<DIR, int (*)(DIR*)> open(::opendir("/proc/self/fd"), &::closedir);
  if (!open) return;
  const int listing = ::dirfd(open.get());
  while (const dirent* entry = ::readdir(open.get())) {
    char* end = nullptr;
    const long fd = std::strtol(entry->d_name, &end, 10);
    if (end == entry->d_name || *end != '\0' || fd <= STDERR_FILENO || fd == listing || fd > INT_MAX) continue;
    const int flags = ::fcntl(static_cast<int>(fd), F_GETFD);
    if (flags < 0 || (flags & FD_CLOEXEC) != 0) continue;
    char target[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::string(entry->d_name);
    const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
    if (n <= 0) continue;
    if (IsClaimName(NamePart(std::string(target, static_cast<std::size_t>(n))))) {
      ::fcntl(static_cast<int>(fd), F_SETFD, flags | FD_CLOEXEC);
    }
  }
}

}  // namespace plat
