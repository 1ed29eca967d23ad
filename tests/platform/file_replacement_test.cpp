// The one writer of the programs: what it leaves on disk when it succeeds and when it fails,
// beside the file it replaces, through links, and at the longest names.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QIODevice>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/file_replacement.h"
#include "platform/textfile.h"
#include "tests/support/scoped_hook.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void Put(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::vector<std::string> Entries(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

unsigned Mode(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// Ids no account on the machine needs to have: another user, the saver, and a group the two
// share (the saver's own group is its uid).
constexpr uid_t kOwner = 46101;
constexpr uid_t kSaver = 46102;
constexpr gid_t kShared = 46103;

// Runs `work` in a child process: 0, or the errno that `work` gives back; -1 when the child
// did not end by itself.
int InChild(const std::function<int()>& work) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(work());
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Runs `work` as the user `uid` (group `uid`, also in `groups`), as InChild.
int AsUser(uid_t uid, std::vector<gid_t> groups, const std::function<int()>& work) {
  return InChild([&] {
    const gid_t gid = static_cast<gid_t>(uid);
    if (::setgroups(groups.size(), groups.data()) != 0 || ::setresgid(gid, gid, gid) != 0 ||
        ::setresuid(uid, uid, uid) != 0) {
      return 250;
    }
    return work();
  });
}

int Save(const std::string& path, const std::string& bytes) {
  plat::FileError err;
  return plat::WriteTextFile(path, bytes, &err) ? 0 : err.number;
}

struct Owner {
  uid_t uid;
  gid_t gid;
  bool operator==(const Owner&) const = default;
};
Owner OwnerOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return {st.st_uid, st.st_gid};
}
std::ostream& operator<<(std::ostream& out, const Owner& o) { return out << o.uid << ":" << o.gid; }

// What a named temporary's name bears between the file's name and its six random letters.
const std::string kMark = ".~stagora-save~";

// Temporaries without a name refused for as long as it lives, as on a file system that has
// none.
struct NamedTemporariesOnly : stagora::test::ScopedHook<plat::UnnamedTemporaryMaker> {
  NamedTemporariesOnly() : ScopedHook(plat::SetUnnamedTemporaryMaker, [](int, mode_t) { return -EOPNOTSUPP; }) {}
};

// Room that cannot be reserved, as on ext3 and many network and FUSE shares.
struct NoReservation : stagora::test::ScopedHook<plat::RoomReservation> {
  NoReservation() : ScopedHook(plat::SetRoomReservation, [](int, off_t) { return EOPNOTSUPP; }) {}
};

// `bytes` written in place over the file at `path`, as a save does where no temporary can go.
plat::FileError InPlace(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return plat::SystemError(errno);
  const plat::FileError err = plat::WriteInPlace(fd, bytes, true);
  ::close(fd);
  return err;
}

// A save of `path` stopped half-way, in a child process of its own: it has written 8 MB of
// the new content and waits, its temporary held, until it is killed (at the latest when this
// goes).
class SaveStoppedHalfWay {
 public:
  explicit SaveStoppedHalfWay(const std::string& path) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      plat::FileReplacement file(path);
      if (!file.open()) ::_exit(1);
      const std::string piece(1 << 20, 'n');
      for (int i = 0; i < 8; ++i) file.write(piece);
      (void)!::write(ready[1], "w", 1);
      for (;;) ::pause();
    }
    char signal = 0;
    started_ = pid_ > 0 && ::read(ready[0], &signal, 1) == 1;
    ::close(ready[0]);
    ::close(ready[1]);
  }
  ~SaveStoppedHalfWay() { kill(); }
  SaveStoppedHalfWay(const SaveStoppedHalfWay&) = delete;
  SaveStoppedHalfWay& operator=(const SaveStoppedHalfWay&) = delete;

  bool started() const { return started_; }
  // Ends the save as kill -9 does; true when it was still running until then.
  bool kill() {
    if (pid_ <= 0) return false;
    ::kill(pid_, SIGKILL);
    int status = 0;
    const bool killed = ::waitpid(pid_, &status, 0) == pid_ && WIFSIGNALED(status);
    pid_ = -1;
    return killed;
  }

 private:
  pid_t pid_ = -1;
  bool started_ = false;
};

// What is in `after` and not in `before` (both sorted).
std::vector<std::string> Added(const std::vector<std::string>& before, const std::vector<std::string>& after) {
  std::vector<std::string> added;
  std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
  return added;
}

// Why the file at `path` cannot be replaced: the number that both the check a save makes first
// and the writer itself give, with the system's own text for it; 0 when it can be, EBADMSG when
// the two disagree or the file was changed.
int WhyNotReplaced(const std::string& path) {
  const std::string before = Bytes(path);
  const std::optional<plat::FileError> check = plat::CannotReplace(path);
  plat::FileError written;
  if (!check || plat::WriteTextFile(path, "new", &written)) return 0;
  if (check->description != std::strerror(check->number) || written.number != check->number ||
      written.description != check->description || Bytes(path) != before) {
    return EBADMSG;
  }
  return check->number;
}

// Whether the folder's file system makes files without a name.
bool OffersUnnamedFiles(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_TMPFILE | O_WRONLY, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

class FileReplacementBothWays : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (!GetParam()) named_.emplace();
  }
  std::optional<NamedTemporariesOnly> named_;
};
INSTANTIATE_TEST_SUITE_P(Temporaries, FileReplacementBothWays, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Unnamed" : "Named"; });

TEST_P(FileReplacementBothWays, ReplacesTheFileAndLeavesOnlyIt) {
  const std::string dir = stagora::test::ScratchDir(GetParam() ? "replace-plain-unnamed" : "replace-plain-named");
  const std::string path = dir + "/x.sgr";
  // Names a writer beside the file might use; what the user (or anybody) keeps there stays.
  const std::string elsewhere = dir + "/elsewhere.txt";
  Put(elsewhere, "the user's own");
  Put(dir + "/x.sgr.part", "an old part file of the user's");
  for (const char* planted : {"/.x.sgr.part", "/x.sgr~", "/x.sgr.tmp", "/.x.sgr.tmp", "/x.sgr.new"}) {
    fs::create_symlink(elsewhere, dir + planted);
  }
  const std::vector<std::string> before = Entries(dir);

  ASSERT_TRUE(plat::WriteTextFile(path, "first\r\n"));
  ASSERT_TRUE(plat::WriteTextFile(path, "second\r\n"));
  EXPECT_EQ(Bytes(path), "second\r\n");
  EXPECT_EQ(Bytes(elsewhere), "the user's own");
  EXPECT_EQ(Bytes(dir + "/x.sgr.part"), "an old part file of the user's");
  std::vector<std::string> expected = before;
  expected.push_back("x.sgr");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Entries(dir), expected);
  for (const char* planted : {"/.x.sgr.part", "/x.sgr~", "/x.sgr.tmp", "/.x.sgr.tmp", "/x.sgr.new"}) {
    EXPECT_TRUE(fs::is_symlink(dir + planted)) << planted;
  }
}

// Hidden files the user keeps beside a file, named like the temporaries of before ("." + the
// name + "." + six letters or digits), stay byte for byte through every save of it, the first
// and those over it. What a save cut off left, marked as only a save's temporary is, goes only
// where the save itself has to name its temporary; elsewhere the save looks at nothing else.
TEST_P(FileReplacementBothWays, NoFileTheUserMadeIsRemovedWhateverItsName) {
  const std::string root = stagora::test::ScratchDir(GetParam() ? "replace-users-unnamed" : "replace-users-named");
  // Also a name with every blank in it: space, TAB, CR and LF.
  const std::vector<std::string> files = {"thesis.sgr", "my thesis \t\r\n.sgr"};
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string& file = files[i];
    SCOPED_TRACE(file);
    const std::string dir = root + "/" + std::to_string(i);
    ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
    const std::string path = dir + "/" + file;
    std::vector<std::string> users;
    for (const char* suffix : {".backup", ".copy01", ".Ab3xYz", ".before"}) users.push_back("." + file + suffix);
    for (const std::string& name : users) Put(dir + "/" + name, "the user's own " + name);
    const std::string leftover = "." + file + kMark + "Q7pLm2";
    Put(dir + "/" + leftover, "what a killed save left");

    ASSERT_EQ(Save(path, "first"), 0);
    ASSERT_EQ(Save(path, "second"), 0);
    EXPECT_EQ(Bytes(path), "second");
    for (const std::string& name : users) EXPECT_EQ(Bytes(dir + "/" + name), "the user's own " + name) << name;
    std::vector<std::string> expected = users;
    expected.push_back(file);
    if (GetParam()) expected.push_back(leftover);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(dir), expected);
  }
}

TEST_P(FileReplacementBothWays, KeepsThePermissionsOfTheFileItReplaces) {
  const std::string dir = stagora::test::ScratchDir(GetParam() ? "replace-mode-unnamed" : "replace-mode-named");
  for (const unsigned mode : {0600u, 0640u, 0604u, 0755u}) {
    const std::string path = dir + "/p" + std::to_string(mode) + ".sgr";
    Put(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    ASSERT_TRUE(plat::WriteTextFile(path, "new"));
    EXPECT_EQ(Mode(path), mode);
    EXPECT_EQ(Bytes(path), "new");
  }
  // A new file has what the user's umask gives every new file.
  const mode_t mask = ::umask(022);
  ::umask(mask);
  ASSERT_TRUE(plat::WriteTextFile(dir + "/fresh.sgr", "new"));
  EXPECT_EQ(Mode(dir + "/fresh.sgr"), 0666u & ~mask);
}

// A file system that keeps no Unix modes (FAT or exFAT through FUSE, a share) answers the copy
// of the old file's permission bits with ENOSYS, EOPNOTSUPP or EPERM. The save goes on where
// the new file is no more open than the old one was, and is refused, the old file whole,
// where skipping the copy would leave it open to others, or the answer is any other failure.
TEST_P(FileReplacementBothWays, AModeCopyTheFileSystemCannotMakeDoesNotStopTheSave) {
  const std::string dir = stagora::test::ScratchDir(GetParam() ? "replace-no-modes-unnamed" : "replace-no-modes-named");
  const std::string path = dir + "/project.sgr";
  struct Case {
    const char* what;
    int answer;        // what the file system answers the copy
    int shows;         // the mode it shows every file with; -1: the one the file was made with
    unsigned oldMode;
    int refused;       // the error the save fails with, 0 when it succeeds
    unsigned newMode;  // the mode the file has afterwards
  };
  const Case cases[] = {
      {"FAT through FUSE, every file the mounter's alone", ENOSYS, 0700, 0700, 0, 0700},
      {"a share that has no modes", EOPNOTSUPP, -1, 0600, 0, 0600},
      {"a file the group could read, now the owner's alone", ENOTSUP, -1, 0640, 0, 0600},
      {"a mount that refuses any mode but its own", EPERM, -1, 0644, 0, 0600},
      {"a mount that shows every file open to all, over a private file", EPERM, 0666, 0600, EPERM, 0600},
      {"a mode copy that failed for another reason", EIO, -1, 0600, EIO, 0600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Put(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), c.oldMode), 0);
    const stagora::test::ScopedHook<plat::ModeCopy> modes(plat::SetModeCopy, [&](int fd, mode_t mode) {
      EXPECT_EQ(mode, c.oldMode);
      if (c.shows >= 0) {
        EXPECT_EQ(::fchmod(fd, static_cast<mode_t>(c.shows)), 0);
      }
      return c.answer;
    });
    EXPECT_EQ(Save(path, "new"), c.refused);
    EXPECT_EQ(Bytes(path), c.refused ? "old" : "new");
    EXPECT_EQ(Mode(path), c.refused ? c.oldMode : c.newMode);
    EXPECT_EQ(Entries(dir), (std::vector<std::string>{"project.sgr"}));
  }

  // Everything else still refuses the save with the old file whole: here a write that stops
  // part-way (the file-size limit, as a full disk) on such a file system.
  Put(path, "old");
  const stagora::test::ScopedHook<plat::ModeCopy> noModes(plat::SetModeCopy, [](int, mode_t) { return ENOSYS; });
  EXPECT_EQ(InChild([&] {
              signal(SIGXFSZ, SIG_IGN);
              struct rlimit small {32 * 1024, 32 * 1024};
              setrlimit(RLIMIT_FSIZE, &small);
              return Save(path, std::string(80000, 'n'));
            }),
            EFBIG);
  EXPECT_EQ(Bytes(path), "old");
  EXPECT_EQ(Entries(dir), (std::vector<std::string>{"project.sgr"}));
}

TEST(FileReplacement, TheLongestNamesSave) {
  const std::string dir = stagora::test::ScratchDir("replace-long");
  // The temporary is looked for by its name, which an unnamed one has only for a moment.
  const NamedTemporariesOnly named;
  for (const std::size_t length : {248u, 251u, 254u, 255u}) {
    const std::string name = std::string(length - 4, 'n') + ".sgr";
    ASSERT_TRUE(plat::WriteTextFile(dir + "/" + name, "x")) << length;
    ASSERT_TRUE(plat::WriteTextFile(dir + "/" + name, "y")) << length;
    EXPECT_EQ(Bytes(dir + "/" + name), "y");
  }
  // A name of two-byte letters is cut for the temporary between letters, not inside one: the
  // room left (233 bytes) would end in the middle of a letter.
  std::string letters;
  while (letters.size() < 250) letters += "\xC3\xA9";  // "é", two bytes in UTF-8
  letters += ".sgr";
  {
    plat::FileReplacement replacement(dir + "/" + letters);
    ASSERT_TRUE(replacement.open());
    std::string temporary;
    for (const std::string& entry : Entries(dir)) {
      if (entry.front() == '.' && entry.find('\xC3') != std::string::npos) temporary = entry;
    }
    ASSERT_FALSE(temporary.empty());
    EXPECT_LE(temporary.size(), 255u);
    // "." + whole letters + the mark + six random letters.
    const std::string kept = temporary.substr(1, temporary.size() - 1 - kMark.size() - 6);
    EXPECT_EQ(kept.size() % 2, 0u) << kept.size();
    EXPECT_EQ(kept, letters.substr(0, kept.size()));
    EXPECT_EQ(temporary.substr(1 + kept.size(), kMark.size()), kMark);
    replacement.cancel();
  }
  ASSERT_TRUE(plat::WriteTextFile(dir + "/" + letters, "z"));
  EXPECT_EQ(Entries(dir).size(), 5u);
}

// The temporary's name is longer than the file's; a path within those bytes of the longest
// path the system takes still saves, new and replaced.
TEST(FileReplacement, PathsUpToTheLongestSave) {
  const std::string base = stagora::test::ScratchDir("replace-long-path");
  constexpr std::size_t kLongestPath = PATH_MAX - 1;
  std::string folder = base;
  while (folder.size() < kLongestPath - 200) {
    folder += "/" + std::string(std::min<std::size_t>(200, kLongestPath - 200 - folder.size()), 'f');
  }
  fs::create_directories(folder);
  for (const std::size_t length : {kLongestPath - 8, kLongestPath - 5, kLongestPath}) {
    const std::string path = folder + "/" + std::string(length - folder.size() - 5, 'n') + ".sgr";
    ASSERT_EQ(path.size(), length);
    ASSERT_TRUE(plat::WriteTextFile(path, "x")) << length;
    ASSERT_TRUE(plat::WriteTextFile(path, "y")) << length;
    EXPECT_EQ(Bytes(path), "y");
  }
  EXPECT_EQ(Entries(folder).size(), 3u);
}

TEST(FileReplacement, ALinkIsWrittenThroughAndStaysALink) {
  const std::string dir = stagora::test::ScratchDir("replace-link");
  fs::create_directories(dir + "/real");
  Put(dir + "/real/target.sgr", "old");
  ASSERT_EQ(::chmod((dir + "/real/target.sgr").c_str(), 0600), 0);
  fs::create_symlink("real/target.sgr", dir + "/relative.sgr");
  fs::create_symlink(dir + "/relative.sgr", dir + "/chain.sgr");
  fs::create_symlink(dir + "/real/new.sgr", dir + "/dangling.sgr");

  ASSERT_TRUE(plat::WriteTextFile(dir + "/chain.sgr", "through two links"));
  EXPECT_TRUE(fs::is_symlink(dir + "/chain.sgr"));
  EXPECT_TRUE(fs::is_symlink(dir + "/relative.sgr"));
  EXPECT_EQ(Bytes(dir + "/real/target.sgr"), "through two links");
  EXPECT_EQ(Mode(dir + "/real/target.sgr"), 0600u);
  // A link to a file not there yet makes that file.
  ASSERT_TRUE(plat::WriteTextFile(dir + "/dangling.sgr", "made"));
  EXPECT_TRUE(fs::is_symlink(dir + "/dangling.sgr"));
  EXPECT_EQ(Bytes(dir + "/real/new.sgr"), "made");
  EXPECT_EQ(Entries(dir), (std::vector<std::string>{"chain.sgr", "dangling.sgr", "real", "relative.sgr"}));
  EXPECT_EQ(Entries(dir + "/real"), (std::vector<std::string>{"new.sgr", "target.sgr"}));
}

// A scratch file is the scratch folder's own: a link found at its name is replaced by the
// file, and what it pointed at is not touched.
TEST(FileReplacement, AScratchFileReplacesALinkAtItsName) {
  const std::string dir = stagora::test::ScratchDir("replace-scratch-link");
  fs::create_directories(dir + "/elsewhere");
  Put(dir + "/elsewhere/own.jpg", "the user's own");
  fs::create_symlink(dir + "/elsewhere/own.jpg", dir + "/stgr_temp1.jpg");
  fs::create_symlink(dir + "/elsewhere/new.rex", dir + "/restemp1.rex");
  fs::create_symlink(dir + "/elsewhere", dir + "/folder.rex");
  for (const char* name : {"/stgr_temp1.jpg", "/restemp1.rex", "/folder.rex"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(plat::WriteScratchFile(dir + name, "scratch"));
    EXPECT_FALSE(fs::is_symlink(dir + name));
    EXPECT_EQ(Bytes(dir + name), "scratch");
  }
  EXPECT_EQ(Entries(dir + "/elsewhere"), (std::vector<std::string>{"own.jpg"}));
  EXPECT_EQ(Bytes(dir + "/elsewhere/own.jpg"), "the user's own");
}

TEST(FileReplacement, RefusalsAndFailuresLeaveEverythingAsItWas) {
  const std::string dir = stagora::test::ScratchDir("replace-fail");
  fs::create_directories(dir + "/folder.sgr");
  Put(dir + "/folder.sgr/inside", "kept");
  fs::create_symlink(dir + "/folder.sgr", dir + "/link-to-folder.sgr");
  Put(dir + "/old.sgr", std::string(300, 'o'));

  struct Case {
    const char* what;
    std::string path;
    int number;
    std::string description;  // what the message says after the number
  };
  const std::vector<Case> cases = {
      {"a folder", dir + "/folder.sgr", EISDIR, "Is a directory"},
      {"a link to a folder", dir + "/link-to-folder.sgr", EISDIR, "Is a directory"},
      {"a missing folder", dir + "/missing/x.sgr", ENOENT, "No such file or directory"},
      {"an empty path", "", ENOENT, "No such file or directory"},
      // Named as opening one names it, not as an invalid argument.
      {"a named pipe", dir + "/pipe.sgr", EINVAL, "This is a named pipe (FIFO), not a file."},
      {"a socket", dir + "/socket.sgr", EINVAL, "This is a socket, not a file."},
      {"a device", "/dev/null", EINVAL, "This is a character device, not a file."},
  };
  ASSERT_EQ(::mkfifo((dir + "/pipe.sgr").c_str(), 0666), 0);
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = dir + "/socket.sgr";
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
  ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plat::FileError err;
    EXPECT_FALSE(plat::WriteTextFile(c.path, "new", &err));
    EXPECT_EQ(err.number, c.number);
    EXPECT_EQ(err.description, c.description);
    // Reading says the same of it.
    if (c.number == EINVAL) {
      plat::FileError read;
      EXPECT_FALSE(plat::ReadTextFile(c.path, &read));
      EXPECT_EQ(read.description, c.description);
    }
  }
  EXPECT_EQ(Bytes(dir + "/folder.sgr/inside"), "kept");
  struct stat pipe {};
  EXPECT_TRUE(::lstat((dir + "/pipe.sgr").c_str(), &pipe) == 0 && S_ISFIFO(pipe.st_mode));
  ::unlink((dir + "/pipe.sgr").c_str());
  ::close(listener);
  ::unlink(socketPath.c_str());

  // A write that stops part-way, as at the file-size limit or on a full disk.
  struct rlimit saved {};
  getrlimit(RLIMIT_FSIZE, &saved);
  struct rlimit small = saved;
  small.rlim_cur = 100;
  const auto previous = signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  plat::FileError err;
  const bool written = plat::WriteTextFile(dir + "/old.sgr", std::string(200 * 1024, 'n'), &err);
  plat::FileReplacement streamed(dir + "/streamed.sgr");
  const bool opened = streamed.open();
  for (int i = 0; i < 50 && opened; ++i) streamed.device()->write(std::string(1000, 's').c_str(), 1000);
  const bool committed = opened && streamed.commit();
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);
  EXPECT_FALSE(written);
  EXPECT_EQ(err.number, EFBIG);
  EXPECT_TRUE(opened);
  EXPECT_FALSE(committed);
  EXPECT_EQ(streamed.error().number, EFBIG);
  EXPECT_EQ(Bytes(dir + "/old.sgr"), std::string(300, 'o'));

  // A replacement dropped, or never committed, leaves nothing.
  {
    plat::FileReplacement dropped(dir + "/old.sgr");
    ASSERT_TRUE(dropped.open());
    ASSERT_TRUE(dropped.write("never"));
  }
  EXPECT_EQ(Entries(dir), (std::vector<std::string>{"folder.sgr", "link-to-folder.sgr", "old.sgr"}));
}

// A file others may write, in a folder of theirs the user may not write: no temporary can go
// beside it, so it is written where it is, and keeps what it had but its content.
TEST(FileReplacement, AWritableFileInAFolderClosedToTheUserIsWrittenInPlace) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  const std::string dir = stagora::test::ScratchDir("replace-closed-folder");
  ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
  const std::string path = dir + "/shared.sgr";
  Put(path, std::string(300, 'o'));
  ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
  ASSERT_EQ(::link(path.c_str(), (dir + "/other-link.sgr").c_str()), 0);
  std::string streamed;
  for (int i = 0; i < 3000; ++i) streamed += "line " + std::to_string(i) + "\r\n";

  EXPECT_EQ(AsUser(kSaver, {}, [&] { return Save(path, "new\r\n"); }), 0);
  EXPECT_EQ(Bytes(path), "new\r\n");
  EXPECT_EQ(Mode(path), 0666u);
  EXPECT_EQ(OwnerOf(path), (Owner{0, 0}));
  EXPECT_EQ(Bytes(dir + "/other-link.sgr"), "new\r\n") << "written in place, the file stays one";

  // Streamed in pieces larger than the writer's buffer, and longer than the old content.
  EXPECT_EQ(AsUser(kSaver, {}, [&] {
              plat::FileReplacement file(path);
              if (!file.open()) return file.error().number;
              for (std::size_t at = 0; at < streamed.size(); at += 70000) {
                const std::string piece = streamed.substr(at, 70000);
                if (file.device()->write(piece.data(), static_cast<qint64>(piece.size())) !=
                    static_cast<qint64>(piece.size())) {
                  return EIO;
                }
              }
              return file.commit() ? 0 : file.error().number;
            }),
            0);
  EXPECT_TRUE(Bytes(path) == streamed);

  // Until commit the file is as it was: a dropped write leaves it, and one that would pass
  // the file-size limit fails before a byte of the old content is touched.
  Put(path, std::string(300, 'o'));
  EXPECT_EQ(AsUser(kSaver, {}, [&] {
              plat::FileReplacement file(path);
              if (!file.open() || !file.write("never")) return EIO;
              return Bytes(path) == std::string(300, 'o') ? 0 : EBADMSG;
            }),
            0);
  EXPECT_EQ(AsUser(kSaver, {}, [&] {
              signal(SIGXFSZ, SIG_IGN);
              struct rlimit small {200 * 1024, 200 * 1024};
              setrlimit(RLIMIT_FSIZE, &small);
              return Save(path, std::string(300 * 1024, 'n'));
            }),
            EFBIG);
  EXPECT_EQ(Bytes(path), std::string(300, 'o'));

  // A new file has nowhere to go, and one the user may not write stays refused.
  EXPECT_EQ(AsUser(kSaver, {}, [&] { return Save(dir + "/new.sgr", "x"); }), EACCES);
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  EXPECT_EQ(AsUser(kSaver, {}, [&] { return Save(path, "x"); }), EACCES);
  EXPECT_EQ(Bytes(path), std::string(300, 'o'));
  EXPECT_EQ(Entries(dir), (std::vector<std::string>{"other-link.sgr", "shared.sgr"}));
}

// A group's project in a shared folder stays its owner's and the group's whoever saves it, and
// keeps its permissions: given to them when the system allows, written in place otherwise.
TEST(FileReplacement, AFileKeepsItsOwnerAndGroupWhoeverSavesIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as other users";
  const std::string dir = stagora::test::ScratchDir("replace-owner");
  ASSERT_EQ(::chown(dir.c_str(), kOwner, kShared), 0);
  ASSERT_EQ(::chmod(dir.c_str(), 0775), 0);
  struct Case {
    const char* what;
    uid_t saver;
    Owner file;
    unsigned mode;
  };
  const Case cases[] = {
      {"the owner's, saved by a member of its group", kSaver, {kOwner, kShared}, 0664},
      {"the saver's own, of the group", kSaver, {kSaver, kShared}, 0660},
      {"someone's, saved by root", 0, {kOwner, kOwner}, 0644},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir + "/project.sgr";
    Put(path, "old");
    ASSERT_EQ(::chown(path.c_str(), c.file.uid, c.file.gid), 0);
    ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
    const auto save = [&] { return Save(path, "new\r\n"); };
    EXPECT_EQ(c.saver == 0 ? save() : AsUser(c.saver, {kShared}, save), 0);
    EXPECT_EQ(Bytes(path), "new\r\n");
    EXPECT_EQ(OwnerOf(path), c.file);
    EXPECT_EQ(Mode(path), c.mode);
    EXPECT_EQ(Entries(dir), (std::vector<std::string>{"project.sgr"}));
    ::unlink(path.c_str());
  }
}

// A save that is killed before it is complete leaves the old file as it was and, where the
// file system makes files without a name, nothing beside it (elsewhere see below).
TEST(FileReplacement, ASaveKilledHalfWayLeavesOnlyTheOldFile) {
  const std::string dir = stagora::test::ScratchDir("replace-killed");
  if (!OffersUnnamedFiles(dir)) GTEST_SKIP() << "the file system makes no file without a name";
  const std::string path = dir + "/big.rep";
  Put(path, "old");
  SaveStoppedHalfWay save(path);
  ASSERT_TRUE(save.started());
  EXPECT_TRUE(save.kill());
  EXPECT_EQ(Bytes(path), "old");
  EXPECT_EQ(Entries(dir), (std::vector<std::string>{"big.rep"}));
}

// Where the file system makes no file without a name (FAT, exFAT, NTFS through FUSE), a save's
// temporary is a hidden file beside the real one, marked as only a save's is, held while it is
// written. What a save killed half-way left, the next save of the same file removes; a save
// still in progress keeps its own, and another file's temporary, another owner's, a second
// link to a file, and whatever only looks like a temporary stay. The old file is whole
// throughout.
TEST(FileReplacement, TheNextSaveRemovesWhatAKilledSaveLeftAndNothingElse) {
  const NamedTemporariesOnly named;
  const std::string dir = stagora::test::ScratchDir("replace-leftovers");
  const std::string path = dir + "/big.rep";
  Put(path, "old");
  const std::string marked = ".big.rep" + kMark;
  const std::vector<std::string> lookalikes = {
      marked + "abcde", marked + "abcdefg", marked + "abc-ef", marked + "abcdef~", marked.substr(1) + "abcdef",
      ".big.rep.~stagora-save-abcdef", ".big.rep.abcdef", ".other.rep" + kMark + "abcdef",
      ".big.sgr" + kMark + "abcdef", "." + marked + "abcdef"};
  for (const std::string& name : lookalikes) {
    Put(dir + "/" + name, "not a temporary of big.rep's, or another file's");
  }
  fs::create_directory(dir + "/" + marked + "folder");
  fs::create_symlink(path, dir + "/" + marked + "linked");
  Put(dir + "/kept.txt", "the user's, with a second name");
  fs::create_hard_link(dir + "/kept.txt", dir + "/" + marked + "second");
  if (::geteuid() == 0) {
    Put(dir + "/" + marked + "Others", "someone else's");
    ASSERT_EQ(::chown((dir + "/" + marked + "Others").c_str(), kOwner, kOwner), 0);
  }
  const std::vector<std::string> others = Entries(dir);

  SaveStoppedHalfWay killed(path);
  ASSERT_TRUE(killed.started());
  const std::vector<std::string> leftover = Added(others, Entries(dir));
  ASSERT_EQ(leftover.size(), 1u);
  EXPECT_EQ(leftover[0].substr(0, marked.size()), marked);
  SaveStoppedHalfWay writing(path);
  ASSERT_TRUE(writing.started());
  std::vector<std::string> inProgress = Added(others, Entries(dir));
  ASSERT_EQ(inProgress.size(), 2u);
  std::erase(inProgress, leftover[0]);
  EXPECT_TRUE(killed.kill());
  EXPECT_EQ(Bytes(path), "old");

  ASSERT_EQ(Save(path, "new\r\n"), 0);
  EXPECT_EQ(Bytes(path), "new\r\n");
  EXPECT_EQ(Added(others, Entries(dir)), inProgress) << "the killed save's temporary is gone, the running one's stays";
  EXPECT_EQ(Bytes(dir + "/" + inProgress[0]).size(), 8u << 20);

  EXPECT_TRUE(writing.kill());
  ASSERT_EQ(Save(path, "newer\r\n"), 0);
  EXPECT_EQ(Bytes(path), "newer\r\n");
  EXPECT_EQ(Entries(dir), others);
  EXPECT_TRUE(fs::is_symlink(dir + "/" + marked + "linked"));
  EXPECT_TRUE(fs::is_directory(dir + "/" + marked + "folder"));
  EXPECT_EQ(Bytes(dir + "/kept.txt"), "the user's, with a second name");
}

// A FAT, exFAT or NTFS stick that the user mounted through FUSE shows every file as one owner,
// often root, not the user: there a killed save's temporary goes all the same, as it shows the
// owner the temporary just made shows, and a save in progress still keeps its own. Where the
// file system keeps owners, a temporary shown as another's stays.
TEST(FileReplacement, OnAFileSystemThatShowsEveryFileAsOneOwnerTheLeftoversGoAllTheSame) {
  const NamedTemporariesOnly named;
  const std::string dir = stagora::test::ScratchDir("replace-leftovers-one-owner");
  const std::string path = dir + "/big.rep";
  Put(path, "old");
  {
    const stagora::test::ScopedHook<plat::OwnerShown> shown(plat::SetOwnerShown,
                                                           [](const struct stat&) { return kOwner; });
    SaveStoppedHalfWay killed(path);
    ASSERT_TRUE(killed.started());
    const std::vector<std::string> leftover = Added({"big.rep"}, Entries(dir));
    ASSERT_EQ(leftover.size(), 1u);
    SaveStoppedHalfWay writing(path);
    ASSERT_TRUE(writing.started());
    std::vector<std::string> inProgress = Added({"big.rep"}, Entries(dir));
    ASSERT_EQ(inProgress.size(), 2u);
    std::erase(inProgress, leftover[0]);
    EXPECT_TRUE(killed.kill());

    ASSERT_EQ(Save(path, "new"), 0);
    EXPECT_EQ(Bytes(path), "new");
    EXPECT_EQ(Added({"big.rep"}, Entries(dir)), inProgress);
    EXPECT_TRUE(writing.kill());
    ASSERT_EQ(Save(path, "newer"), 0);
    EXPECT_EQ(Entries(dir), (std::vector<std::string>{"big.rep"}));
  }
  const std::string others = dir + "/.big.rep" + kMark + "Others";
  Put(others, "someone else's");
  struct stat st {};
  ASSERT_EQ(::stat(others.c_str(), &st), 0);
  const stagora::test::ScopedHook<plat::OwnerShown> shown(plat::SetOwnerShown, [ino = st.st_ino](const struct stat& s) {
    return s.st_ino == ino ? kOwner : s.st_uid;
  });
  ASSERT_EQ(Save(path, "newest"), 0);
  EXPECT_EQ(Bytes(path), "newest");
  EXPECT_EQ(Bytes(others), "someone else's");
}

// A file that cannot be replaced is refused with the reason the system gives: a protected file
// (EACCES) is not a read-only disk (EROFS), and any other reason is passed on with its own text.
TEST(FileReplacement, AFileThatCannotBeWrittenIsRefusedWithTheSystemsReason) {
  const std::string dir = stagora::test::ScratchDir("replace-refused-why");
  ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
  const std::string path = dir + "/project.sgr";
  Put(path, "old");
  for (const int why : {EROFS, EACCES, ETXTBSY, EIO}) {
    const stagora::test::ScopedHook<plat::WriteAccess> refused(plat::SetWriteAccess,
                                                               [why](int, const std::string&) { return why; });
    EXPECT_EQ(WhyNotReplaced(path), why) << std::strerror(why);
  }
  EXPECT_EQ(Entries(dir), (std::vector<std::string>{"project.sgr"}));

  // As the system itself answers: a file its owner protected, and one on a disk mounted
  // read-only (here a small file system of its own, in a mount namespace of the child's).
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  const auto protectedFile = [&] { return WhyNotReplaced(path); };
  EXPECT_EQ(::geteuid() == 0 ? AsUser(kSaver, {}, protectedFile) : protectedFile(), EACCES);
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to mount a read-only file system";
  constexpr int kCannotMount = 251;
  const std::string stick = dir + "/stick";
  fs::create_directory(stick);
  const int readOnly = InChild([&] {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("stagora-stick", stick.c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0) {
      return kCannotMount;
    }
    Put(stick + "/project.sgr", "old");
    if (::mount(nullptr, stick.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) return kCannotMount;
    return WhyNotReplaced(stick + "/project.sgr");
  });
  if (readOnly == kCannotMount) GTEST_SKIP() << "no read-only file system can be mounted here";
  EXPECT_EQ(readOnly, EROFS);
}

// EPERM says a full drive or a name the drive does not take only where the place may be
// written, as the system answers for the user: in the folder a link's target is in, and not for
// a file that may not be written; every other reason is what it says.
TEST(FileReplacement, EPermIsTakenForAFullDriveOnlyWhereThePlaceMayBeWritten) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  const std::string dir = stagora::test::ScratchDir("replace-eperm");
  ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
  const std::string own = dir + "/own";
  const std::string closed = dir + "/closed";
  fs::create_directories(own);
  fs::create_directories(closed);
  ASSERT_EQ(::chown(own.c_str(), kSaver, kSaver), 0);
  ASSERT_EQ(::chmod(closed.c_str(), 0755), 0);
  Put(closed + "/shared.sgr", "x");
  ASSERT_EQ(::chmod((closed + "/shared.sgr").c_str(), 0666), 0);
  Put(own + "/kept.sgr", "x");
  ASSERT_EQ(::chmod((own + "/kept.sgr").c_str(), 0444), 0);
  fs::create_symlink(closed + "/shared.sgr", own + "/link.sgr");
  struct Case {
    const char* what;
    std::string path;
    int number;
    bool fullOrName;
  };
  const Case cases[] = {
      {"a new file in the user's folder", own + "/new.sgr", EPERM, true},
      {"a new file, refused for another reason", own + "/new.sgr", EACCES, false},
      {"a full disk that says so", own + "/new.sgr", ENOSPC, false},
      {"a new file in a folder closed to the user", closed + "/new.sgr", EPERM, false},
      {"a file the user may write, in a folder closed to the user", closed + "/shared.sgr", EPERM, false},
      {"a link in the user's folder to that file", own + "/link.sgr", EPERM, false},
      {"a protected file in the user's folder", own + "/kept.sgr", EPERM, false},
      {"a missing folder", own + "/missing/new.sgr", EPERM, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto told = [&] { return plat::MayBeFullOrRefusedName(c.path, plat::SystemError(c.number)) ? 1 : 0; };
    EXPECT_EQ(AsUser(kSaver, {}, told), c.fullOrName ? 1 : 0);
  }
}

// Written in place on a file system that cannot reserve room, content longer or shorter than
// the old is written whole: what goes beyond the old end first, the rest over the file's own
// blocks. A file with a hole where the new content would overwrite it is refused, unchanged.
TEST(FileReplacement, WithoutReservationInPlaceContentGrowsAndShrinks) {
  const std::string dir = stagora::test::ScratchDir("replace-no-reservation");
  const NoReservation noReservation;
  const std::string path = dir + "/project.sgr";
  const std::string old(20000, 'o');
  const std::size_t sizes[] = {100, old.size(), old.size() + 16, old.size() + 4096, 4 * old.size(), 0};
  for (const std::size_t size : sizes) {
    SCOPED_TRACE(size);
    Put(path, old);
    std::string fresh(size, 'n');
    if (size > 0) fresh.back() = 'e';
    const plat::FileError err = InPlace(path, fresh);
    EXPECT_EQ(err.number, 0) << err.description;
    EXPECT_TRUE(Bytes(path) == fresh);
  }

  // A megabyte that is mostly a hole holds a single block.
  const std::string sparse = dir + "/sparse.sgr";
  Put(sparse, "head");
  ASSERT_EQ(::truncate(sparse.c_str(), 1 << 20), 0);
  const int fd = ::open(sparse.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  const bool holes = ::lseek(fd, 0, SEEK_HOLE) < (1 << 20);
  ::close(fd);
  if (!holes) GTEST_SKIP() << "the file system keeps no holes";
  const plat::FileError err = InPlace(sparse, std::string(100000, 'n'));
  EXPECT_EQ(err.number, EOPNOTSUPP);
  EXPECT_NE(err.description.find("the file is unchanged"), std::string::npos) << err.description;
  EXPECT_EQ(fs::file_size(sparse), 1u << 20);
  EXPECT_EQ(Bytes(sparse).substr(0, 5), std::string("head") + '\0');
}

// Where room cannot be reserved, content that does not fit (a full disk, the file-size limit)
// is refused with the file as it was, not half written: the part beyond the old end fails
// before a byte of the old content is touched, and the file is cut back to its old size.
TEST(FileReplacement, WithoutReservationContentThatDoesNotFitLeavesTheFileAsItWas) {
  const std::string dir = stagora::test::ScratchDir("replace-no-room");
  const NoReservation noReservation;
  const std::string old(20000, 'o');
  const std::string path = dir + "/project.sgr";
  Put(path, old);
  EXPECT_EQ(InChild([&] {
              signal(SIGXFSZ, SIG_IGN);
              struct rlimit small {32 * 1024, 32 * 1024};
              setrlimit(RLIMIT_FSIZE, &small);
              const plat::FileError err = InPlace(path, std::string(80000, 'n'));
              return err.description.find("the file is unchanged") != std::string::npos ? err.number : EBADMSG;
            }),
            EFBIG);
  EXPECT_TRUE(Bytes(path) == old);

  // A disk that is really full: a small file system of its own, in a mount namespace of the
  // child's, where a project grows by a block into the room left and no further.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to mount a small file system";
  constexpr int kCannotMount = 251;
  const std::string grown = old + std::string(4096, 'g');
  const int full = InChild([&] {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("stagora-small", dir.c_str(), "tmpfs", 0, "size=64k,mode=0700") != 0) {
      return kCannotMount;
    }
    Put(path, old);
    // Everything else the disk holds goes to a filler, which then gives back two blocks.
    const int filler = ::open((dir + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    const std::string block(4096, 'f');
    off_t filled = 0;
    for (ssize_t n; (n = ::write(filler, block.data(), block.size())) > 0;) filled += n;
    if (::ftruncate(filler, filled - 2 * 4096) != 0) return EIO;
    ::close(filler);
    if (const plat::FileError err = InPlace(path, grown); err.number != 0) return err.number;
    if (Bytes(path) != grown) return EBADMSG;
    const plat::FileError err = InPlace(path, std::string(80000, 'n'));
    if (Bytes(path) != grown) return EBADMSG;
    if (err.description.find("the file is unchanged") == std::string::npos) return EBADMSG;
    return err.number;
  });
  if (full == kCannotMount) GTEST_SKIP() << "no small file system can be mounted here";
  EXPECT_EQ(full, ENOSPC);
}

// Both programs ignore the file-size signal from their start, so that a save past `ulimit -f`
// fails with a message (as above) instead of ending the program.
TEST(FileReplacement, BothProgramsIgnoreTheFileSizeSignalFromTheirStart) {
  // An ignored signal would pass on to the programs started from here.
  const auto previous = signal(SIGXFSZ, SIG_DFL);
  for (const char* program : {"trov", "ovdr_ENG"}) {
    SCOPED_TRACE(program);
    if (!stagora::test::ToolBuilt(program)) GTEST_SKIP() << program << " is not built";
    const std::string home = stagora::test::ScratchDir(std::string("signal-") + program);
    QProcess p;
    p.setProcessEnvironment(stagora::test::ProgramEnvironment(home));
    p.start(QString::fromStdString(stagora::test::ProgramDir() + "/" + program), {});
    ASSERT_TRUE(p.waitForStarted());
    const QString status = QString("/proc/%1/status").arg(p.processId());
    bool ignored = false;
    for (int wait = 0; wait < 100 && !ignored; ++wait) {
      QFile file(status);
      if (file.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : file.readAll().split('\n')) {
          if (line.startsWith("SigIgn:")) ignored = line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGXFSZ - 1) & 1;
        }
      }
      if (!ignored) QThread::msleep(50);
    }
    p.kill();
    p.waitForFinished();
    EXPECT_TRUE(ignored);
  }
  signal(SIGXFSZ, previous);
}

}  // namespace
