// Messages that arrive while one of the program's dialogs is open wait for the last to close,
// and then show from the event loop, one at a time.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <memory>
#include <string>
#include <vector>

#include "platform/open_dialogs.h"
#include "tests/support/wait_until.h"

namespace {

using stagora::test::WaitUntil;

TEST(OpenDialogs, AMessageWaitsForTheLastDialogAndShowsFromTheEventLoopOneAtATime) {
  QObject window;
  std::vector<std::string> shown;
  const auto show = [&](const std::string& what) { return [&shown, what] { shown.push_back(what); }; };

  // No dialog open: not inside the call, but from the event loop, after what the window system
  // queued (a close given as the message came goes first).
  plat::WhenNoDialogIsOpen(&window, 0, show("no dialog open"));
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(WaitUntil([&] { return !shown.empty(); }));
  EXPECT_EQ(shown, std::vector<std::string>{"no dialog open"});
  shown.clear();

  auto outer = std::make_unique<plat::DialogOpen>();
  {
    const plat::DialogOpen inner;
    plat::WhenNoDialogIsOpen(&window, 1, show("first answer"));
    plat::WhenNoDialogIsOpen(&window, 2, [&] {
      shown.push_back("manual");
      // A dialog this message opens holds the next one back until it has closed.
      const plat::DialogOpen box;
      QCoreApplication::processEvents();
      shown.push_back("manual read");
    });
    plat::WhenNoDialogIsOpen(&window, 1, show("later answer"));  // takes the first one's place
    plat::WhenNoDialogIsOpen(&window, 3, show("at the end"));
    {
      QObject gone;
      plat::WhenNoDialogIsOpen(&gone, 1, show("for a window that has gone"));
    }
  }
  QCoreApplication::processEvents();  // the outer dialog's own loop
  EXPECT_TRUE(shown.empty());
  outer.reset();
  EXPECT_TRUE(shown.empty()) << "not inside the command that closed the dialog";
  {
    // The command goes on to another dialog before the event loop comes back.
    const plat::DialogOpen next;
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown.empty());
  }
  EXPECT_TRUE(WaitUntil([&] { return shown.size() == 4; }));
  EXPECT_EQ(shown, (std::vector<std::string>{"later answer", "manual", "manual read", "at the end"}));
}

}  // namespace
