// A stand-in for the desktop's opener (xdg-open), first in PATH for as long as it lives: it
// notes what it is given, waits `delaySeconds` and ends with `status`, as the desktop's opener
// ends with 3 when it found no program for the file or address.
#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/textfile.h"
#include "tests/support/test_support.h"

namespace stagora::test {

// Calls each of the desktop's late failures (`late`, as the opener hook was handed them), as
// the desktop does once it finds no program to show what it was given.
inline void TellLateFailures(const std::vector<std::function<void()>>& late) {
  for (const auto& failed : late) {
    EXPECT_TRUE(failed) << "the late failure would go untold";
    if (failed) failed();
  }
}

class FakeOpener {
 public:
  FakeOpener(const std::string& name, int status, double delaySeconds = 0) : folder_(ScratchDir(name)) {
    std::string script = "#!/bin/sh\nprintf '%s' \"$1\" > '" + folder_ + "/given'\n";
    if (delaySeconds > 0) script += "sleep " + std::to_string(delaySeconds) + "\n";
    script += "exit " + std::to_string(status) + "\n";
    EXPECT_TRUE(plat::WriteTextFile(folder_ + "/xdg-open", script));
    std::filesystem::permissions(folder_ + "/xdg-open", std::filesystem::perms::owner_all);
    path_ = qgetenv("PATH");
    qputenv("PATH", QByteArray::fromStdString(folder_) + ":" + path_);
  }
  ~FakeOpener() { qputenv("PATH", path_); }
  FakeOpener(const FakeOpener&) = delete;
  FakeOpener& operator=(const FakeOpener&) = delete;

  // What the opener was last given ("" before it ran).
  std::string Given() const { return plat::ReadTextFile(folder_ + "/given").value_or(""); }
  const std::string& Folder() const { return folder_; }

 private:
  std::string folder_;
  QByteArray path_;
};

}  // namespace stagora::test
