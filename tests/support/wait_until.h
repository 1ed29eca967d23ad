// The one way a test waits for something the event loop brings: events run until `done`
// holds. When it does not within `timeout`, the running GoogleTest test fails at the caller's
// line and the call returns false, so `ASSERT_TRUE(WaitUntil(...))` also leaves the test.
// Plain calls wait and go on, the failure recorded. (QTest's own retrying comparisons record
// their failure where GoogleTest never looks, and return from the test as if it had passed.)
#pragma once

#include <chrono>
#include <functional>
#include <source_location>

namespace stagora::test {

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(5),
               std::source_location where = std::source_location::current());

}  // namespace stagora::test
