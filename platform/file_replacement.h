// The one way the programs write a file: the new content goes into a temporary file of its
// own beside the real file, and takes the real file's name only when it is complete. Until
// then the old file stays as it was; a write that fails leaves nothing behind. Where the file
// system offers it, the temporary has no name until it is complete, so that even a program
// killed half-way leaves nothing; elsewhere it is a hidden file, created exclusively and held
// (locked) while it is written, whose name bears a mark only this program's saves give. The
// next save there of the same file, once its own temporary is made, removes what such a save,
// cut off before it was complete, left of it: a hidden copy with that mark that nothing holds
// any more, of the user's or of the one owner the file system shows for the file just made (a
// FAT stick mounted through FUSE shows every file as root's). Nothing else is ever removed: a
// file without the mark, a link, a folder, another owner's file. A save that can make its
// temporary without a name looks at nothing else in the folder. A link is followed to the
// file it names, so the link itself stays a link (not so a scratch file's, see Keep); a file
// that is replaced keeps its permission bits, and its owner and group where the system lets
// the writer give them to the temporary. A file system that keeps no modes
// (FAT, exFAT, a share through FUSE) refuses the copy of the permission bits; the save goes on
// then, as long as the new file lets no one do more than the old one let them (see commit).
//
// A file the user may write is written in place instead, truncated and written again, when
// no temporary can take its place as it is: when its folder is closed to the user (a shared
// folder of someone else's), or when the file belongs to someone else (a group's project in a
// shared folder), whom a temporary of the user's could not keep as its owner. It then keeps
// its owner, group, permissions and other hard links, and the new content is held until
// commit, so nothing changes before then. Room for the new content is reserved first; where
// the file system cannot reserve room, what goes beyond the old end is written first and
// waited for, so that a full disk refuses the save with the file unchanged, before the rest
// overwrites blocks the file already holds. The write itself is still not all-or-nothing: a
// crash while it runs can leave the file part new and part old.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>

#include "platform/textfile.h"

class QIODevice;

namespace plat {

class FileReplacement {
 public:
  // Durable content reaches the disk before it takes the name. Scratch content (the scratch
  // folder's own files: pictures for the viewer, copies that can be made again) spares the
  // program that wait, and a link found at its name is replaced, not followed.
  enum class Keep { Durable, Scratch };

  explicit FileReplacement(std::string path, Keep keep = Keep::Durable);
  // A replacement not committed is dropped, its temporary file removed.
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Checks the target (a folder, a file that may not be written, or anything but a regular
  // file is refused) and creates the temporary file, or opens the file to be written in
  // place. False, with error(), when either fails.
  bool open();
  // What streaming writers (images, PDF documents) write to; null unless open.
  QIODevice* device();
  bool write(std::string_view bytes);
  // Makes the written content the file at the path. False, with error(), when anything
  // failed since open; the old file is then untouched and the temporary gone (written in
  // place, see above, only a failure of the final write itself reaches the file). A copy of
  // the permission bits that the file system answers it cannot make (ENOSYS, EOPNOTSUPP,
  // EPERM) is no failure where the new file, as the file system shows it, grants nothing the
  // old one did not; where it would, the save is refused.
  bool commit();
  // Drops what was written.
  void cancel();

  // What failed, also a write through device() that was refused (which a streaming writer
  // only reports as a failure of its own); number 0 while nothing has.
  FileError error() const;
  const std::string& path() const { return path_; }

 private:
  class Device;
  bool fail(int number);
  bool fail(const FileError& error);
  void removeLeftovers() const;
  int createTemporary();
  int createUnnamedTemporary(unsigned creation);
  int nameTemporary();
  bool temporaryKeepsOwner();
  void dropTemporary();
  bool openInPlace();
  bool commitInPlace();

  std::string path_;
  Keep keep_;
  std::string name_;       // the last part of the file really written (a link's target)
  int folder_ = -1;        // its folder, in which that name and the temporary's are taken
  std::string temporary_;  // the temporary's name; "" while it has none, or when none exists
  bool unnamed_ = false;   // the temporary was made without a name
  int fd_ = -1;
  bool replacesFile_ = false;
  bool inPlace_ = false;
  unsigned mode_ = 0;  // the replaced file's permission bits, owner and group
  uid_t owner_ = 0;
  gid_t group_ = 0;
  std::unique_ptr<Device> device_;
  FileError error_;
};

// The in-place write itself: `bytes` made the whole content of the regular file open for
// writing at `fd`. Room is reserved (see SetRoomReservation) before a byte is written. On a
// file system that cannot reserve room (EOPNOTSUPP), the part beyond the old end is written
// first and waited for until it stands on the disk; when that fails (a full disk) the file is
// cut back to its old size and the write refused, the file unchanged; once it stands, the rest
// overwrites the blocks the file already holds (a file with holes where it would be
// overwritten is refused, unchanged). Durable content is waited for to reach the disk. What
// went wrong, number 0 when nothing did.
FileError WriteInPlace(int fd, std::string_view bytes, bool durable);

// Whether the entry `name` of the folder open at `folder` (AT_FDCWD: `name` is a path) may be
// written, as the system answers (faccessat W_OK): 0, or the errno that says why not (EACCES
// for a protected file, EROFS on a read-only file system, whatever else the system answers).
int WriteAccessError(int folder, const std::string& name);

// Whether `error`, met saving the file at `path`, may say that the drive is full or does not
// take the name, not that the place is protected: EPERM, which some drivers answer for both (FAT
// through FUSE refuses so a file that would need a cluster no longer free, and a name FAT cannot
// hold), where the folder the file goes in may be written, and so may the file when it is there
// (a file made immutable is refused with EPERM too). Links are followed as a save follows them.
bool MayBeFullOrRefusedName(const std::string& path, const FileError& error);

// Test seams, replaced as every process-wide hook is: each setter returns the function it
// replaces, and an empty function restores the system's own.
// Makes a temporary without a name in the folder open at `folder`: its descriptor, or minus
// the errno that refused it (a file system without such files: the named temporary is used).
using UnnamedTemporaryMaker = std::function<int(int folder, mode_t mode)>;
UnnamedTemporaryMaker SetUnnamedTemporaryMaker(UnnamedTemporaryMaker maker);
// Reserves room for `size` bytes in the file open at `fd` (fallocate): 0, or an errno
// (EOPNOTSUPP where the file system cannot).
using RoomReservation = std::function<int(int fd, off_t size)>;
RoomReservation SetRoomReservation(RoomReservation reservation);
// Gives the replacing file open at `fd` the replaced file's permission bits `mode` (fchmod): 0,
// or the errno the file system answers (ENOSYS, EOPNOTSUPP or EPERM where it keeps no modes).
using ModeCopy = std::function<int(int fd, mode_t mode)>;
ModeCopy SetModeCopy(ModeCopy copy);
// Answers, in place of the system, whether a file may be written (see WriteAccessError).
using WriteAccess = std::function<int(int folder, const std::string& name)>;
WriteAccess SetWriteAccess(WriteAccess access);
// Tells, in place of the system, which owner the file system shows for a file of status `st`
// (one mounted through FUSE by the user shows every file as one owner, often root).
using OwnerShown = std::function<uid_t(const struct stat& st)>;
OwnerShown SetOwnerShown(OwnerShown shown);

}  // namespace plat
