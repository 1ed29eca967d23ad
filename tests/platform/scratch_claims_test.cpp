// The scratch folder's clean-ups and the claims that keep files from them: what running
// programs hold stays, what nobody holds goes, and a claim handed on with a program's start
// holds for as long as that program runs.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "platform/scratch_claims.h"
#include "platform/textfile.h"
#include "tests/support/test_support.h"
#include "tests/support/wait_until.h"

namespace {

std::set<std::string> Entries(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// At a designer's start the worked solutions, pictures and bitmaps of picture conversions that
// designers which never closed left behind go once they are a day old; fresh ones, and
// whatever else is there, stay.
TEST(ScratchFiles, StaleWorkedSolutionsAndPicturesAreRemoved) {
  namespace fs = std::filesystem;
  const std::string tmpdir = stagora::test::ScratchDir("tmpdir-stale");
  const std::string scratch = tmpdir + "/nrtemp";
  ASSERT_TRUE(plat::ClaimScratchFolder(scratch));
  const std::string elsewhere = stagora::test::ScratchDir("tmpdir-stale-elsewhere") + "/kept.rex";
  ASSERT_TRUE(plat::WriteTextFile(elsewhere, "the user's own"));
  const auto make = [&](const std::string& name, long ageHours) {
    const std::string path = scratch + "/" + name;
    if (name.starts_with("link")) {
      fs::create_symlink(elsewhere, path);
    } else if (name.starts_with("folder")) {
      fs::create_directory(path);
    } else {
      ASSERT_TRUE(plat::WriteTextFile(path, "x"));
    }
    const std::time_t then = std::time(nullptr) - ageHours * 3600;
    const struct timespec when[2] = {{then, 0}, {then, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), when, AT_SYMLINK_NOFOLLOW), 0) << name;
  };
  make("restemp100001.rex", 25);
  make("stgr_temp100001.jpg", 25);
  make("restemp100002.rex", 23);
  make("stgr_temp100002.jpg", 1);
  make("stgr_temp100003.bmp", 25);
  make("stgr_temp100004.bmp", 1);
  make("notes.txt", 25);
  make("link100004.rex", 25);
  make("folder100005.jpg", 25);
  std::set<std::string> kept = {"restemp100002.rex", "stgr_temp100002.jpg", "stgr_temp100004.bmp", "notes.txt",
                                "link100004.rex", "folder100005.jpg"};
  if (::geteuid() == 0) {
    make("others100006.rex", 25);
    ASSERT_EQ(::lchown((scratch + "/others100006.rex").c_str(), 65534, 65534), 0);
    kept.insert("others100006.rex");
  }

  plat::RemoveStaleScratchFiles(tmpdir);
  EXPECT_EQ(Entries(scratch), kept);
  EXPECT_EQ(plat::ReadTextFile(elsewhere), "the user's own");
  plat::RemoveStaleScratchFiles("");
}

void Age(const std::string& path, long hours) {
  const std::time_t then = std::time(nullptr) - hours * 3600;
  const struct timespec when[2] = {{then, 0}, {then, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), when, AT_SYMLINK_NOFOLLOW), 0) << path;
}

std::set<std::string> ClaimFiles(const std::string& scratch) {
  std::set<std::string> claims;
  for (const std::string& name : Entries(scratch)) {
    if (name.starts_with("stgr_run") && name.ends_with(".lock")) claims.insert(name);
  }
  return claims;
}

// A designer that runs for days keeps its worked solution and picture whatever other
// designers start meanwhile; once it has been killed they are nobody's and go when a day old,
// as its claim does. A claim let go of leaves nothing.
TEST(ScratchFiles, WhatARunningProgramHoldsStaysUntilItEnds) {
  const std::string tmpdir = stagora::test::ScratchDir("tmpdir-held");
  const std::string scratch = tmpdir + "/nrtemp";
  ASSERT_TRUE(plat::ClaimScratchFolder(scratch));
  const std::vector<std::string> held = {"restemp200001.rex", "stgr_temp200001.jpg"};
  for (const std::string& name : {held[0], held[1], std::string("restemp200002.rex")}) {
    ASSERT_TRUE(plat::WriteTextFile(scratch + "/" + name, "x"));
  }

  // The running designer: another process, holding its files until it is killed.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t designer = ::fork();
  if (designer == 0) {
    plat::ScratchClaim claim;
    const bool holding = claim.hold(scratch + "/" + held[0]) && claim.hold(scratch + "/" + held[1]);
    (void)!::write(ready[1], holding ? "y" : "n", 1);
    for (;;) ::pause();
  }
  ASSERT_GT(designer, 0);
  char answer = 0;
  ASSERT_EQ(::read(ready[0], &answer, 1), 1);
  ::close(ready[0]);
  ::close(ready[1]);
  EXPECT_EQ(answer, 'y');
  const std::set<std::string> claims = ClaimFiles(scratch);
  ASSERT_EQ(claims.size(), 1u);
  EXPECT_TRUE(claims.begin()->starts_with("stgr_run" + std::to_string(designer) + "-"));
  for (const std::string& name : Entries(scratch)) Age(scratch + "/" + name, 48);

  plat::RemoveStaleScratchFiles(tmpdir);  // another designer's start
  std::set<std::string> kept = {held[0], held[1], *claims.begin()};
  EXPECT_EQ(Entries(scratch), kept) << "the orphan goes, what the running designer holds stays";

  ::kill(designer, SIGKILL);
  ::waitpid(designer, nullptr, 0);
  Age(scratch + "/" + *claims.begin(), 1);
  plat::RemoveStaleScratchFiles(tmpdir);
  EXPECT_EQ(Entries(scratch), claims) << "a killed designer's files are nobody's; its young claim waits";
  Age(scratch + "/" + *claims.begin(), 25);
  plat::RemoveStaleScratchFiles(tmpdir);
  EXPECT_TRUE(Entries(scratch).empty());

  // A claim of this very process counts as well; let go of, it is gone.
  {
    ASSERT_TRUE(plat::WriteTextFile(scratch + "/" + held[0], "x"));
    Age(scratch + "/" + held[0], 48);
    plat::ScratchClaim claim;
    ASSERT_TRUE(claim.hold(scratch + "/" + held[0]));
    ASSERT_TRUE(claim.hold(scratch + "/" + held[0]));
    EXPECT_EQ(plat::ReadTextFile(scratch + "/" + *ClaimFiles(scratch).begin()), held[0] + "\n")
        << "a file held again is listed once: a long run does not grow its claim";
    EXPECT_FALSE(claim.hold(tmpdir + "/elsewhere.jpg")) << "one claim, one folder";
    plat::RemoveStaleScratchFiles(tmpdir);
    EXPECT_EQ(Entries(scratch).size(), 2u);
  }
  EXPECT_EQ(Entries(scratch), (std::set<std::string>{held[0]}));
}

// Whether the process `pid` holds the file `path` open with a descriptor it closes when it
// starts another program.
bool HeldCloseOnExec(qint64 pid, const std::string& path) {
  const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(fds, ec)) {
    if (std::filesystem::read_symlink(entry.path(), ec) != path) continue;
    QFile info(QString::fromStdString("/proc/" + std::to_string(pid) + "/fdinfo/" + entry.path().filename().string()));
    if (!info.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : info.readAll().split('\n')) {
      if (line.startsWith("flags:")) return (line.mid(6).trimmed().toULongLong(nullptr, 8) & O_CLOEXEC) != 0;
    }
  }
  return false;
}

// A claim handed on with a program's start holds what it lists for as long as that program
// runs, this program's share gone at once; once the program has ended nobody holds them, and
// the lock file goes with them. The viewer, started so by the designer, keeps the hold to
// itself: it is closed in whatever the viewer starts in turn.
TEST(ScratchFiles, AClaimHandedOnWithAStartHoldsUntilThatProgramEnds) {
  if (!stagora::test::ToolBuilt("ovdr_ENG")) GTEST_SKIP() << "ovdr_ENG is not built";
  const std::string tmpdir = stagora::test::ScratchDir("tmpdir-handed");
  const std::string scratch = tmpdir + "/nrtemp";
  ASSERT_TRUE(plat::ClaimScratchFolder(scratch));
  const std::vector<std::string> handed = {scratch + "/restemp300001.rex", scratch + "/stgr_temp300001.jpg"};
  for (const std::string& path : handed) ASSERT_TRUE(plat::WriteTextFile(path, "x"));
  plat::ScratchClaim claim;
  for (const std::string& path : handed) ASSERT_TRUE(claim.hold(path));
  std::vector<std::string> written = handed;
  written.push_back(claim.lockFile());

  QProcess viewer;
  viewer.setProcessEnvironment(stagora::test::ProgramEnvironment(tmpdir));
  ASSERT_TRUE(claim.handOn([&] {
    viewer.start(QString::fromStdString(stagora::test::ProgramDir() + "/ovdr_ENG"), {});
    return viewer.waitForStarted();
  }));
  EXPECT_TRUE(claim.lockFile().empty()) << "this program's share is gone";
  plat::RemoveUnheldScratchFiles(written);
  EXPECT_EQ(Entries(scratch).size(), 3u) << "the files and the lock stay while the viewer runs";
  EXPECT_TRUE(stagora::test::WaitUntil([&] { return HeldCloseOnExec(viewer.processId(), written.back()); },
                                                std::chrono::seconds(60)));

  viewer.kill();
  viewer.waitForFinished();
  plat::RemoveUnheldScratchFiles(written);
  EXPECT_TRUE(Entries(scratch).empty());
}

}  // namespace
