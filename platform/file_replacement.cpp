#include "platform/file_replacement.h"

#include <QIODevice>
#include <QRandomGenerator>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/file_descriptor.h"

namespace plat {
namespace {

// The kernel's own bound on links followed in one path.
constexpr int kMostLinks = 40;
// Longest name of one folder entry, in bytes.
constexpr std::size_t kLongestName = NAME_MAX;
constexpr int kRandomLetters = 6;
// Names tried before giving up when every one is taken.
constexpr int kTemporaryAttempts = 100;
constexpr std::size_t kBufferSize = 64 * 1024;
// st_blocks counts blocks of this many bytes.
constexpr off_t kStatBlockSize = 512;

UnnamedTemporaryMaker& UnnamedMakerHook() {
  static UnnamedTemporaryMaker hook;
  return hook;
}
RoomReservation& ReservationHook() {
  static RoomReservation hook;
  return hook;
}
ModeCopy& ModeCopyHook() {
  static ModeCopy hook;
  return hook;
}
WriteAccess& WriteAccessHook() {
  static WriteAccess hook;
  return hook;
}
OwnerShown& OwnerShownHook() {
  static OwnerShown hook;
  return hook;
}

// The name under which the file open at fd can be linked into a folder by anyone who holds the
// descriptor (a link of the descriptor itself needs a privilege users do not have).
std::string DescriptorPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// Whether that name reaches the file (without /proc it does not, and the file could never be
// given a name).
bool ReachableByDescriptorPath(int fd) {
  struct stat own {};
  struct stat named {};
  return ::fstat(fd, &own) == 0 && ::stat(DescriptorPath(fd).c_str(), &named) == 0 && own.st_dev == named.st_dev &&
         own.st_ino == named.st_ino;
}

int ReserveRoom(int fd, off_t size) {
  if (const RoomReservation& hook = ReservationHook()) return hook(fd, size);
  return ::fallocate(fd, 0, 0, size) == 0 ? 0 : errno;
}

int CopyMode(int fd, mode_t mode) {
  if (const ModeCopy& hook = ModeCopyHook()) return hook(fd, mode);
  return ::fchmod(fd, mode) == 0 ? 0 : errno;
}

// Whether a copy of the old file's mode that the file system refused may be left undone. File
// systems that keep no modes refuse it (FAT and exFAT through FUSE with ENOSYS, shares and FAT
// mounts with EOPNOTSUPP or EPERM), and the new file keeps the mode the file system gives it.
// That is taken only where it grants nobody anything the old mode did not: a file system
// without modes shows every file with the one mode of its mount, and where modes are kept the
// temporary was made for its owner alone. A new file that would be open to someone the old one
// was closed to, like any other failure, refuses the save: skipping the copy never opens a
// user's file to others.
bool ModeCopyMayBeLeft(int err, int fd, mode_t old) {
  constexpr int kModesNotKept[] = {ENOSYS, ENOTSUP, EOPNOTSUPP, EPERM};
  if (std::find(std::begin(kModesNotKept), std::end(kModesNotKept), err) == std::end(kModesNotKept)) return false;
  struct stat st {};
  return ::fstat(fd, &st) == 0 && (st.st_mode & 07777 & ~old) == 0;
}

int MakeUnnamedTemporary(int folder, mode_t mode) {
  if (const UnnamedTemporaryMaker& hook = UnnamedMakerHook()) return hook(folder, mode);
  const int fd = ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  return fd >= 0 ? fd : -errno;
}

// Whether the first `length` bytes of the file lie in blocks it already holds, so that writing
// them again needs no new one: no hole (a sparse file's) among them, and as many blocks as
// they fill, where the file system counts them (which also counts its own bookkeeping).
bool HoldsBlocksFor(int fd, const struct stat& st, off_t length) {
  if (length == 0) return true;
  if (st.st_blocks > 0 && static_cast<off_t>(st.st_blocks) * kStatBlockSize < length) return false;
  const off_t hole = ::lseek(fd, 0, SEEK_HOLE);
  return hole < 0 || hole >= length;
}

// Writes all of `bytes` at `at`: 0, or the errno that stopped it.
int WriteAt(int fd, std::string_view bytes, off_t at) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, at + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

// The file a path finally names: links are followed one by one, so a link whose target does
// not exist yet still names where the file will be. 0, or the errno that stopped the walk.
int ResolveLinks(std::string& path) {
  for (int hop = 0; hop < kMostLinks; ++hop) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return 0;
    char target[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), target, sizeof target - 1);
    if (n < 0) return errno;
    std::string next(target, static_cast<std::size_t>(n));
    if (next.empty()) return ENOENT;
    if (next.front() != '/') {
      const std::size_t slash = path.rfind('/');
      next = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + next;
    }
    path = std::move(next);
  }
  return ELOOP;
}

constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// What only this program's saves put in a temporary's name, between the file's name and the
// random letters: no person names a file so, and no other program does. Only a name with it
// is ever taken for a temporary left over; a hidden file of the user's is never one, whatever
// else its name is (the earlier temporaries, "." + the name + "." + six letters, cannot be
// told from such a file, and stay).
constexpr std::string_view kTemporaryMark = ".~stagora-save~";

// What a temporary's name starts with: "." + the name + the mark, the name cut so that the
// mark and the random letters still fit in the longest name an entry may have, and cut between
// characters, not inside one.
std::string TemporaryPrefix(const std::string& name) {
  const std::size_t room = kLongestName - 1 - kTemporaryMark.size() - kRandomLetters;
  std::size_t keep = std::min(name.size(), room);
  while (keep > 0 && keep < name.size() && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
  return "." + name.substr(0, keep) + std::string(kTemporaryMark);
}

std::string TemporaryName(const std::string& name) {
  std::string out = TemporaryPrefix(name);
  for (int i = 0; i < kRandomLetters; ++i) out += kLetters[QRandomGenerator::global()->bounded(62)];
  return out;
}

// Whether `entry` is a name TemporaryName gives for a file whose temporaries start with `prefix`.
bool IsTemporaryName(std::string_view entry, const std::string& prefix) {
  return entry.size() == prefix.size() + kRandomLetters && entry.substr(0, prefix.size()) == prefix &&
         entry.find_first_not_of(kLetters, prefix.size()) == std::string_view::npos;
}

// The owner the file system shows for a file of status `st`.
uid_t ShownOwner(const struct stat& st) {
  if (const OwnerShown& hook = OwnerShownHook()) return hook(st);
  return st.st_uid;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether the entry `name` of the folder open at `folder` is still the file open at `fd`.
bool StillNamed(int folder, const std::string& name, int fd) {
  struct stat own {};
  struct stat named {};
  return ::fstat(fd, &own) == 0 && ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         SameFile(own, named);
}

// Takes the hold on a temporary just made under `name`: false when it is no longer the
// writer's to use, as another save removing what was left over took it in the moment between
// its making and the hold. A file system that keeps no locks lets it be written unheld (and
// then no save removes anything either).
bool HoldNewTemporary(int folder, const std::string& name, int fd) {
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return errno != EWOULDBLOCK;
  struct stat named {};
  return ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT;
}

// Removes the temporary `name` left in the folder open at `folder`, when it is a regular file
// of one link that no save holds, and its owner is the user or, where the file system shows
// files as one owner other than the user (FAT, exFAT, NTFS mounted through FUSE by the user),
// the owner it shows for the temporary the user has just made there (`ownOwner`). A file of
// another real owner, and whatever cannot be made sure of, stays.
void RemoveIfUnheld(int folder, const std::string& name, uid_t ownOwner) {
  struct stat st {};
  if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1) {
    return;
  }
  const uid_t owner = ShownOwner(st);
  if (owner != ::geteuid() && owner != ownOwner) return;
  const FileDescriptor fd(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat opened {};
  if (!fd || ::fstat(fd.get(), &opened) != 0 || !SameFile(st, opened)) return;
  // Held by a save still writing it, in this program or another, it stays; once held here, no
  // save can take it up, and it goes while it is still the file that was looked at.
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 || !StillNamed(folder, name, fd.get())) return;
  ::unlinkat(folder, name.c_str(), 0);
}

}  // namespace

// Writes straight to the temporary file through a buffer of its own; the first failure is
// kept, so that nothing written after it can pass for success. Without a file (fd -1) it
// holds everything written until the file is written in place.
class FileReplacement::Device final : public QIODevice {
 public:
  explicit Device(int fd) : fd_(fd) {
    if (fd_ >= 0) buffer_.reserve(kBufferSize);
  }
  int failure() const { return failure_; }
  const std::string& held() const { return buffer_; }
  bool drain() {
    if (fd_ < 0) return true;
    std::size_t done = 0;
    while (failure_ == 0 && done < buffer_.size()) {
      const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
      if (n < 0) {
        if (errno != EINTR) failure_ = errno;
      } else if (n == 0) {
        failure_ = EIO;
      } else {
        done += static_cast<std::size_t>(n);
      }
    }
    buffer_.clear();
    return failure_ == 0;
  }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 length) override {
    if (failure_ != 0) return -1;
    const auto n = static_cast<std::size_t>(length);
    if (fd_ < 0) {
      buffer_.append(data, n);
      return length;
    }
    if (buffer_.size() + n > kBufferSize && !drain()) return -1;
    if (n >= kBufferSize) {
      buffer_.assign(data, n);
      return drain() ? length : -1;
    }
    buffer_.append(data, n);
    return length;
  }

 private:
  int fd_;
  int failure_ = 0;
  std::string buffer_;
};

FileReplacement::FileReplacement(std::string path, Keep keep) : path_(std::move(path)), keep_(keep) {}

FileReplacement::~FileReplacement() { cancel(); }

bool FileReplacement::fail(int number) { return fail(SystemError(number ? number : EIO)); }

bool FileReplacement::fail(const FileError& error) {
  error_ = error;
  cancel();
  return false;
}

bool FileReplacement::open() {
  cancel();
  error_ = {};
  inPlace_ = false;
  replacesFile_ = false;
  std::string target = path_;
  if (target.empty()) return fail(ENOENT);
  // A scratch file is the scratch folder's own: a link found at its name is replaced.
  const bool followLinks = keep_ == Keep::Durable;
  if (const int err = followLinks ? ResolveLinks(target) : 0) return fail(err);

  // Everything from here on is named from the file's folder, so that the temporary's longer
  // name counts against the longest name a folder entry may have, never against the longest
  // path: a file whose path is within a few bytes of that limit saves as well.
  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
  name_ = slash == std::string::npos ? target : target.substr(slash + 1);
  if (name_.empty()) return fail(EISDIR);
  folder_ = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder_ < 0) return fail(errno);

  struct stat st {};
  const bool found = ::fstatat(folder_, name_.c_str(), &st, followLinks ? 0 : AT_SYMLINK_NOFOLLOW) == 0;
  if (!found && errno != ENOENT) return fail(errno);
  // A link that is left (a scratch file's) is no file to keep anything of.
  if (found && !S_ISLNK(st.st_mode)) {
    if (S_ISDIR(st.st_mode)) return fail(EISDIR);
    // A pipe, a device or a socket is no file to put content in, nor to put a file in place of.
    if (!S_ISREG(st.st_mode)) return fail(NotARegularFile(st.st_mode));
    // Replacing would succeed in a writable folder, but a file its owner protected stays, and
    // so does one on a file system mounted read-only: each refused with the system's reason.
    if (const int err = WriteAccessError(folder_, name_)) return fail(err);
    replacesFile_ = true;
    mode_ = st.st_mode & 07777;
    owner_ = st.st_uid;
    group_ = st.st_gid;
  }

  if (const int err = createTemporary()) {
    // A file the user may write, in a folder the user may not: written where it is.
    if (replacesFile_ && (err == EACCES || err == EPERM)) return openInPlace();
    return fail(err);
  }
  // Someone else's file, renamed over by one of the user's, would no longer be its owner's to
  // write: unless the temporary can be given to its owner, the file is written where it is.
  // Nothing is written yet, so giving up the temporary loses nothing.
  if (replacesFile_ && !temporaryKeepsOwner()) {
    dropTemporary();
    return openInPlace();
  }
  device_ = std::make_unique<Device>(fd_);
  device_->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
  return true;
}

int FileReplacement::createTemporary() {
  // A new file gets the permissions the user's umask gives every new file; a replaced one
  // gets its old ones back on commit, and until then no one else may read the new content.
  const mode_t creation = replacesFile_ ? 0600 : 0666;
  if (createUnnamedTemporary(creation) == 0) return 0;
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    const std::string candidate = TemporaryName(name_);
    FileDescriptor fd(::openat(folder_, candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, creation));
    if (!fd) {
      if (errno != EEXIST) return errno;
      continue;
    }
    // Held until it has taken the file's name or is removed, so that the next save of the file
    // tells it from one a save cut off has left.
    if (!HoldNewTemporary(folder_, candidate, fd.get())) continue;
    fd_ = fd.release();
    temporary_ = candidate;
    // Only a save that has to name its temporary can have left one: this is where such saves
    // of this file are, and the only place a save looks at what else the folder holds.
    removeLeftovers();
    return 0;
  }
  return EEXIST;
}

void FileReplacement::removeLeftovers() const {
  // A name cut to fit its temporaries' shares them with every name that starts alike: those
  // are left, as nothing tells whose they are.
  const std::string prefix = TemporaryPrefix(name_);
  if (prefix.size() != 1 + name_.size() + kTemporaryMark.size()) return;
  // The owner the file system shows for a file the user has just made in this folder: the
  // user, where it keeps owners; elsewhere the one it shows every file as.
  struct stat own {};
  if (::fstat(fd_, &own) != 0) return;
  const uid_t ownOwner = ShownOwner(own);
  const int listing = ::openat(folder_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return;
  DIR* const folder = ::fdopendir(listing);
  if (!folder) {
    ::close(listing);
    return;
  }
  std::vector<std::string> found;
  while (const dirent* entry = ::readdir(folder)) {
    if (entry->d_name != temporary_ && IsTemporaryName(entry->d_name, prefix)) found.emplace_back(entry->d_name);
  }
  ::closedir(folder);
  for (const std::string& name : found) RemoveIfUnheld(folder_, name, ownOwner);
}

int FileReplacement::createUnnamedTemporary(unsigned creation) {
  // Refused where the file system has no such files (and by kernels that do not know them);
  // any refusal is left to the named temporary, which then gives the reason if it fails too.
  const int fd = MakeUnnamedTemporary(folder_, static_cast<mode_t>(creation));
  if (fd < 0) return -fd;
  if (!ReachableByDescriptorPath(fd)) {
    ::close(fd);
    return EOPNOTSUPP;
  }
  // Held as a named one is: it has a name of its own for a moment before it takes the file's.
  ::flock(fd, LOCK_EX | LOCK_NB);
  fd_ = fd;
  unnamed_ = true;
  return 0;
}

int FileReplacement::nameTemporary() {
  // Under a hidden name of its own first: the rename that follows puts it in place of the old
  // file in one step, as it does for a named temporary.
  const std::string source = DescriptorPath(fd_);
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    const std::string candidate = TemporaryName(name_);
    if (::linkat(AT_FDCWD, source.c_str(), folder_, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      temporary_ = candidate;
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

bool FileReplacement::temporaryKeepsOwner() {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return false;
  if (st.st_uid == owner_ && st.st_gid == group_) return true;
  return ::fchown(fd_, owner_, group_) == 0;
}

bool FileReplacement::openInPlace() {
  // Not truncated yet: the content is held until commit, and the file stays as it was until then.
  // Without blocking, so that a pipe put there since the check is refused instead of waited on.
  fd_ = ::openat(folder_, name_.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) return fail(errno);
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return fail(errno);
  if (!S_ISREG(st.st_mode)) return fail(NotARegularFile(st.st_mode));
  inPlace_ = true;
  device_ = std::make_unique<Device>(-1);
  device_->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
  return true;
}

QIODevice* FileReplacement::device() { return device_.get(); }

FileError FileReplacement::error() const {
  if (error_.number == 0 && device_ && device_->failure() != 0) {
    return SystemError(device_->failure());
  }
  return error_;
}

bool FileReplacement::write(std::string_view bytes) {
  if (!device_) return false;
  if (device_->write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size())) return true;
  return fail(device_->failure());
}

bool FileReplacement::commit() {
  if (!device_) {
    if (error_.number == 0) error_ = SystemError(EBADF);
    return false;
  }
  if (inPlace_) return commitInPlace();
  if (!device_->drain()) return fail(device_->failure());
  if (replacesFile_) {
    const int err = CopyMode(fd_, static_cast<mode_t>(mode_));
    if (err != 0 && !ModeCopyMayBeLeft(err, fd_, static_cast<mode_t>(mode_))) return fail(err);
  }
  if (keep_ == Keep::Durable && ::fsync(fd_) != 0) return fail(errno);
  if (unnamed_) {
    if (const int err = nameTemporary()) return fail(err);
  }
  // A second descriptor keeps the temporary held until it has the file's name; the first is
  // closed before, as its close can still tell of a write that failed (on a network share).
  const FileDescriptor hold(::fcntl(fd_, F_DUPFD_CLOEXEC, 0));
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) return fail(errno);
  if (::renameat(folder_, temporary_.c_str(), folder_, name_.c_str()) != 0) return fail(errno);
  temporary_.clear();
  cancel();
  return true;
}

bool FileReplacement::commitInPlace() {
  const FileError error = WriteInPlace(fd_, device_->held(), keep_ == Keep::Durable);
  if (error.number != 0) return fail(error);
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) return fail(errno);
  cancel();
  return true;
}

void FileReplacement::dropTemporary() {
  // Removed while it is still held, so that no other save takes it up meanwhile.
  if (!temporary_.empty()) ::unlinkat(folder_, temporary_.c_str(), 0);
  temporary_.clear();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  unnamed_ = false;
}

void FileReplacement::cancel() {
  if (device_) device_->close();
  device_.reset();
  inPlace_ = false;
  dropTemporary();
  if (folder_ >= 0) ::close(folder_);
  folder_ = -1;
}

FileError WriteInPlace(int fd, std::string_view bytes, bool durable) {
  const auto failure = [](int number) { return SystemError(number ? number : EIO); };
  const auto size = static_cast<off_t>(bytes.size());
  struct stat st {};
  if (::fstat(fd, &st) != 0) return failure(errno);
  const off_t oldSize = st.st_size;
  // How much of the new content overwrites the old; anything beyond is written first.
  off_t overwritten = size;
  // The room is taken first, so that a full disk or the file-size limit is met while the
  // old content is still whole; what the reservation added is given back when it fails.
  if (size > 0) {
    const int err = ReserveRoom(fd, size);
    if (err == EOPNOTSUPP || err == ENOSYS) {
      // Nothing can be reserved here (ext3, many network and FUSE shares). Overwriting the old
      // content's blocks needs no new block, unless some are missing (a sparse file's holes),
      // where writing could stop half-way on a full disk with the old content gone.
      overwritten = std::min(size, oldSize);
      if (!HoldsBlocksFor(fd, st, overwritten)) {
        return {err, "This file system cannot reserve room for the new content, and the file does not hold the "
                     "blocks it would overwrite, so it was not written: the file is unchanged."};
      }
      // What goes beyond the old end is written first, and waited for until it stands on the
      // disk (a network share may tell of a full disk only then): while it is written the old
      // content is whole, and when it fails the file is cut back to its old size.
      if (size > oldSize) {
        int why = WriteAt(fd, bytes.substr(static_cast<std::size_t>(oldSize)), oldSize);
        if (why == 0 && ::fdatasync(fd) != 0) why = errno;
        if (why != 0) {
          if (::ftruncate(fd, oldSize) != 0) return failure(why);
          return {why, failure(why).description + ": the new content did not fit, so it was not written; the file is "
                                                   "unchanged."};
        }
      }
    } else if (err != 0) {
      struct stat now {};
      if (::fstat(fd, &now) == 0 && now.st_size != oldSize) (void)::ftruncate(fd, oldSize);
      return failure(err);
    }
  }
  if (const int err = WriteAt(fd, bytes.substr(0, static_cast<std::size_t>(overwritten)), 0)) return failure(err);
  if (::ftruncate(fd, size) != 0) return failure(errno);
  if (durable && ::fsync(fd) != 0) return failure(errno);
  return {};
}

UnnamedTemporaryMaker SetUnnamedTemporaryMaker(UnnamedTemporaryMaker maker) {
  return std::exchange(UnnamedMakerHook(), std::move(maker));
}

RoomReservation SetRoomReservation(RoomReservation reservation) {
  return std::exchange(ReservationHook(), std::move(reservation));
}

ModeCopy SetModeCopy(ModeCopy copy) { return std::exchange(ModeCopyHook(), std::move(copy)); }

WriteAccess SetWriteAccess(WriteAccess access) { return std::exchange(WriteAccessHook(), std::move(access)); }

OwnerShown SetOwnerShown(OwnerShown shown) { return std::exchange(OwnerShownHook(), std::move(shown)); }

int WriteAccessError(int folder, const std::string& name) {
  if (const WriteAccess& hook = WriteAccessHook()) return hook(folder, name);
  if (::faccessat(folder, name.c_str(), W_OK, 0) == 0) return 0;
  return errno ? errno : EACCES;
}

bool MayBeFullOrRefusedName(const std::string& path, const FileError& error) {
  if (error.number != EPERM || path.empty()) return false;
  std::string target = path;
  if (ResolveLinks(target) != 0) return false;
  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
  if (WriteAccessError(AT_FDCWD, folder) != 0) return false;
  struct stat st {};
  if (::lstat(target.c_str(), &st) != 0) return errno == ENOENT;
  return WriteAccessError(AT_FDCWD, target) == 0;
}

}  // namespace plat
