#include "platform/paths.h"

#include "platform/file_descriptor.h"
#include "platform/textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

namespace plat {
namespace {

std::string StripTrailingSeparator(std::string p) {
  while (p.size() > 1 && (p.back() == '/' || p.back() == '\\')) p.pop_back();
  return p;
}

// A folder of this user's (lstat: a link is no folder) that no one else may write into, or,
// with `privateOnly`, enter at all.
bool IsOwnFolder(const std::string& path, bool privateOnly) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return false;
  const mode_t others = privateOnly ? 077 : 022;
  return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & others) == 0;
}

// A scratch folder is of use only where files can be made: not on a file system mounted
// read-only, say, where every report would fail.
bool ScratchFolderWritable(const std::string& tempPath) {
  return ::access(ScratchFolderOf(tempPath).c_str(), W_OK | X_OK) == 0;
}

bool ClaimPrivateFolder(const std::string& path) {
  ::mkdir(path.c_str(), 0700);
  return IsOwnFolder(path, true);
}

std::string& Program() {
  static std::string folder;
  return folder;
}

}  // namespace

std::string ScratchFolderOf(const std::string& tempPath) { return JoinPath(tempPath, kScratchName); }

std::string TrimTrailingSeparator(std::string folder) {
  if (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  return folder;
}

bool ClaimScratchFolder(const std::string& folder, FileError* why) {
  const int made = ::mkdir(folder.c_str(), 0700) == 0 ? 0 : errno;
  const auto refused = [&] {
    if (!why) return false;
    // Missing, and it cannot be made (a read-only or full file system): that is the reason.
    if (made != 0 && made != EEXIST) {
      *why = SystemError(made);
    } else {
      *why = {EPERM, "The scratch folder is not a folder of this user's that only this user may write into."};
    }
    return false;
  };
  // Opened without following a link, so that what is checked, and made private, is the
  // folder itself.
  const FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd) return refused();
  struct stat st {};
  bool own = ::fstat(fd.get(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 022) == 0;
  if (own && (st.st_mode & 077) != 0) own = ::fchmod(fd.get(), st.st_mode & 07700) == 0;
  return own || refused();
}

std::string ComputeTempPath() {
  const char* tmpdir = std::getenv("TMPDIR");
  const std::string own = tmpdir && *tmpdir ? StripTrailingSeparator(tmpdir) : std::string();
  if (!own.empty() && ClaimScratchFolder(ScratchFolderOf(own)) && ScratchFolderWritable(own)) return own;

  // Somebody else has that scratch folder, or a link stands there, or nothing can be written
  // there: a folder of our own.
  const std::string user = std::to_string(::getuid());
  std::vector<std::string> fallbacks;
  if (!own.empty()) fallbacks.push_back(JoinPath(own, "stagora-" + user));
  fallbacks.push_back("/tmp/stagora-" + user);
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    fallbacks.push_back(JoinPath(StripTrailingSeparator(runtime), "stagora"));
  }
  std::string cache;
  if (const char* home = std::getenv("HOME"); home && *home) {
    cache = JoinPath(StripTrailingSeparator(home), ".cache");
    fallbacks.push_back(JoinPath(cache, "stagora"));
  }
  for (const std::string& folder : fallbacks) {
    // ~/.cache is made only when it comes to that, not at every start.
    if (!cache.empty() && FolderOf(folder) == cache) ::mkdir(cache.c_str(), 0700);
    if (ClaimPrivateFolder(folder) && ClaimScratchFolder(ScratchFolderOf(folder)) && ScratchFolderWritable(folder)) {
      return folder;
    }
  }
  return "";
}

const std::string& ProgramFolder() {
  if (Program().empty()) Program() = ExecutableFolder();
  return Program();
}

void SetProgramFolder(const std::string& folder) { Program() = StripTrailingSeparator(folder); }

std::string ExecutableFolder() {
  char buf[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "";
  std::string exe(buf, static_cast<std::size_t>(n));
  const auto slash = exe.rfind('/');
  return slash == std::string::npos ? "" : exe.substr(0, slash);
}

}  // namespace plat
