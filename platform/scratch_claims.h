// Who holds the scratch folder's files, and the clean-ups that take only what nobody holds.
// A running program claims the scratch files it uses (ScratchClaim); a program it starts on
// them can be handed such a claim with the start; the clean-up of a designer's start and the
// designer's own at its close pass over every file a claim of a running program lists.
#pragma once

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/file_descriptor.h"

namespace plat {

struct FileError;

// What designers that never closed left in the scratch folder of `tempPath`: its worked
// solutions (".rex"), their pictures (".jpg") and the bitmaps of picture conversions that
// were killed (".bmp") a day old or more are removed, unless a running program holds them
// (ScratchClaim). Only this user's regular files go; links, folders and everything else stay.
// The lock files of claims whose programs ended go too, once they are as old.
void RemoveStaleScratchFiles(const std::string& tempPath);

// Removes each of `paths` (scratch files a program wrote) that no running program holds
// (ScratchClaim): a viewer still showing a designer's worked solution keeps it when that
// designer closes. The lock files of claims among them (those handed on, see
// ScratchClaim::handOn) go once nobody holds them, after the files they list. The caller lets
// go of its own claim first.
void RemoveUnheldScratchFiles(const std::vector<std::string>& paths);

// A running program's hold on the scratch files it uses, so that the clean-up of another
// program's start leaves them however long they have been open: a lock file of its own in the
// scratch folder ("stgr_run<pid>-<letters>.lock"), locked for as long as the claim lives and
// listing the files' names. The system lets go of the lock however the process ends, so the
// files of a program that was killed are nobody's, and go once they are a day old.
class ScratchClaim {
 public:
  ScratchClaim() = default;
  // Lets go of the files (see release).
  ~ScratchClaim();
  ScratchClaim(const ScratchClaim&) = delete;
  ScratchClaim& operator=(const ScratchClaim&) = delete;

  // Holds a file of a scratch folder; the lock file is made in that folder when the first
  // file is held. A file held already is listed once. False when the file could not be held
  // (no lock to be had there, or a file of another folder than the first one's).
  bool hold(const std::string& path);
  // Lets go of every file held: the lock file is removed.
  void release();
  // The lock file's path; "" while nothing is held.
  const std::string& lockFile() const { return lockFile_; }

  // Starts another program through `start` (which returns whether it started) and hands it
  // this claim: the program inherits the lock, which the system keeps for as long as any
  // process has it open, so what the claim holds stays held for as long as that program runs,
  // from before its first instruction, however soon this program lets go or ends. This
  // program's own share goes: the claim is empty afterwards, and its lock file stays for a
  // clean-up to take once nobody holds it. Returns what `start` returned.
  bool handOn(const std::function<bool()>& start);

 private:
  std::string folder_;    // where the held files and the lock file are
  std::string lockFile_;  // "" until the first file is held
  std::set<std::string> names_;  // the names the lock file lists
  FileDescriptor lock_;
};

// How many letters (a to z, 0 to 9) WriteScratchFileUnderNewName draws for a name.
inline constexpr std::size_t kDrawnLetters = 6;

// Writes `bytes` as a new file of the scratch folder `folder` under a name that no file there
// bears: `stem`, "-", kDrawnLetters letters drawn at random, and `extension` ("a", ".jpg"
// give "a-k3x9qd.jpg"). The name is taken exclusively before the content is written, so no file of
// another program's is ever replaced. The new file's path; "" (and `err`, if given) when none
// could be written, in which case nothing is left behind.
std::string WriteScratchFileUnderNewName(const std::string& folder, const std::string& stem,
                                         const std::string& extension, const std::string& bytes,
                                         FileError* err = nullptr);

// A claim handed on to this program by the one that started it (ScratchClaim::handOn) stays
// this program's alone: no program this one starts inherits it, so that the files it holds
// go once this program ends, not once everything it started (a browser, a PDF reader) has.
// Called first thing at start-up.
void KeepInheritedScratchClaims();

}  // namespace plat
