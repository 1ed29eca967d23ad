/*
 * Checks `done`, then runs up to 10 ms of events and deferred deletions and checks again, sleeping
 * 5 ms between rounds.
 */
#include "tests/support/wait_until.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>

namespace stagora::test {

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout,
               std::source_location where) {
  const QDeadlineTimer deadline(timeout);
  for (;;) {
    if (done()) return true;
    if (deadline.hasExpired()) break;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // processEvents leaves deleteLater's deletions undone, so they are sent here for `done` to
    // see.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (done()) return true;
    QThread::msleep(5);
  }
  ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
      << "waited " << timeout.count() << " ms for what never came";
  return false;
}

}  // namespace stagora::test
