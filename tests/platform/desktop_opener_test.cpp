// Handing a document to the desktop's opener, which alone learns whether any program on the
// machine shows the document's kind of file.
#include <gtest/gtest.h>

#include <QTest>
#include <QtGlobal>
#include <filesystem>
#include <string>

#include "platform/shell.h"
#include "platform/textfile.h"
#include "tests/support/fake_opener.h"
#include "tests/support/test_support.h"
#include "tests/support/wait_until.h"

namespace {

using stagora::test::FakeOpener;
using stagora::test::WaitUntil;

TEST(DesktopOpener, TheOpenersVerdictOnADocumentArrivesFromTheEventLoop) {
  for (const int status : {3, 4, 0}) {
    SCOPED_TRACE(status);
    FakeOpener opener("opener-" + std::to_string(status), status);
    const std::string manual = opener.Folder() + "/Manual.pdf";
    ASSERT_TRUE(plat::WriteTextFile(manual, "%PDF-1.4\n"));
    int told = 0;
    ASSERT_TRUE(plat::OpenWithDesktop(manual, [&] { ++told; }));
    EXPECT_EQ(told, 0) << "the caller does not wait for the opener";
    WaitUntil([&] { return opener.Given() == manual; });
    if (status != 0) {
      WaitUntil([&] { return told == 1; });
    } else {
      QTest::qWait(300);
      EXPECT_EQ(told, 0);
    }
  }
}

// A web or mail address goes to the same opener, which alone learns that no browser or no
// e-mail program is there; an address without a scheme is a web page.
TEST(DesktopOpener, AnAddressGoesToTheOpenerAndItsLateFailureArrivesFromTheEventLoop) {
  struct Case {
    const char* target;
    const char* given;
  };
  const Case cases[] = {
      {"https://www.norvath.example/eng/index.html", "https://www.norvath.example/eng/index.html"},
      {"http://example.org/a b?x=1&y=2", "http://example.org/a%20b?x=1&y=2"},
      {"www.norvath.example", "http://www.norvath.example"},
      {"mailto:info@norvath.example", "mailto:info@norvath.example"},
  };
  for (const Case& c : cases) {
    for (const int status : {3, 0}) {
      SCOPED_TRACE(std::string(c.target) + " " + std::to_string(status));
      FakeOpener opener("opener-address-" + std::to_string(status), status, 0.2);
      int told = 0;
      ASSERT_TRUE(plat::OpenWithDesktop(c.target, [&] { ++told; }));
      EXPECT_EQ(told, 0) << "the caller does not wait for the opener";
      WaitUntil([&] { return opener.Given() == c.given; });
      if (status != 0) {
        WaitUntil([&] { return told == 1; });
      } else {
        QTest::qWait(400);
        EXPECT_EQ(told, 0);
      }
    }
  }
}

// The program folder, and so the manual, may lie under a name that is no UTF-8.
TEST(DesktopOpener, TheOpenerIsGivenTheDocumentsOwnBytes) {
  FakeOpener opener("opener-bytes", 0);
  const std::string folder = opener.Folder() + "/caf\xE9";
  ASSERT_TRUE(plat::CreateDirectory(folder));
  const std::string manual = folder + "/Manual \xE9.pdf";
  ASSERT_TRUE(plat::WriteTextFile(manual, "%PDF-1.4\n"));
  ASSERT_TRUE(plat::OpenWithDesktop(manual, [] { ADD_FAILURE() << "the opener found the file"; }));
  WaitUntil([&] { return opener.Given() == manual; });
  QTest::qWait(100);
}

TEST(DesktopOpener, WithoutAnyOpenerADocumentIsRefusedAtOnce) {
  const std::string folder = stagora::test::ScratchDir("no-opener");
  const std::string manual = folder + "/Manual.pdf";
  ASSERT_TRUE(plat::WriteTextFile(manual, "%PDF-1.4\n"));
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", QByteArray::fromStdString(folder));
  int told = 0;
  const bool opened = plat::OpenWithDesktop(manual, [&] { ++told; });
  qputenv("PATH", path);
  EXPECT_FALSE(opened);
  QTest::qWait(50);
  EXPECT_EQ(told, 0);
}

}  // namespace
