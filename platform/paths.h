// Where the programs find themselves and keep their scratch files (who holds those files, and
// the clean-ups that take them, are in scratch_claims.h).
#pragma once

#include <string>

namespace plat {

struct FileError;

// The name of the scratch folder in the temporary folder. The designer leaves the worked
// solution's document and pictures there and the viewer looks for pictures there, so both
// programs take the name from here.
inline constexpr const char* kScratchName = "nrtemp";

// The scratch folder of the temporary folder `tempPath`.
std::string ScratchFolderOf(const std::string& tempPath);

// A folder as the platform reports it, with one trailing "/" or "\" removed.
std::string TrimTrailingSeparator(std::string folder);

// The user's own temporary folder, without a trailing separator, whose scratch folder
// (kScratchName) is the user's own (see ClaimScratchFolder; it is made there when missing)
// and open to new files (not on a read-only file system, say). The
// first of these that has one: $TMPDIR when it is set; a folder private to the user (mode
// 0700) "stagora-<uid>" in $TMPDIR, or in /tmp; "stagora" in $XDG_RUNTIME_DIR; "stagora" in
// ~/.cache. Both programs walk the same list, so they settle on the same folder, and no
// start leaves a folder of its own behind. "" when none can be had.
std::string ComputeTempPath();

// Makes the folder (mode 0700) when it is missing. True when it is a folder of this user's,
// not a link, that no other user may write into: only then may scratch files go there. One
// that others may read or enter is made private first. When false, `why` (if given) tells why:
// the folder could not be made, or what stands there is no such folder.
bool ClaimScratchFolder(const std::string& folder, FileError* why = nullptr);

// The folder that holds the executables, lang/ and img/. Set once at start-up from the
// running program; tests and tools may set it themselves.
const std::string& ProgramFolder();
void SetProgramFolder(const std::string& folder);

// The running executable's folder as the kernel reports it ("" when unknown).
std::string ExecutableFolder();

}  // namespace plat
