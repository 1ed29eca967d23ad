// The update check against a service on 127.0.0.1: what it asks, when it asks, and what it
// keeps of the answer.
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <optional>

#include "designer/designer_settings.h"
#include "common/number_text.h"
#include "platform/textfile.h"
#include "tests/support/wait_until.h"
#include "tests/update/update_fixture.h"

namespace stagora::test {
namespace {

using designer::CheckNewVersion;
using designer::CheckOutcome;

constexpr const char* kStaleAnswer = "TROV_VER=9.9.9;TROV_URL=https://stale.example/;";

// Looks like a valid answer and is written into the temp folder before some checks. If any check
// took it as its answer, the check would announce 9.9.9, so the expectations that nothing is
// announced show that this old file is never read.
std::string SavedAnswer(const std::string& temp) {
  return plat::ReadTextFile(plat::JoinPath(temp, designer::kUpdateFileName)).value_or("<none>");
}

// The fixture's running version is 2.2.2, so only the answer with 2.2.3 is newer. An equal
// version, an older one and a page without the keys all leave available false, with an empty
// version and address.
TEST_F(UpdateCheckTest, TheAnswerDecidesWhetherANewerVersionIsKnown) {
  const struct {
    const char* answer;
    bool available;
    const char* version;
  } cases[] = {
      {"TROV_VER=2.2.3;TROV_URL=https://example.test/setup.exe;", true, "2.2.3"},
      {"TROV_VER=2.2.2;TROV_URL=https://example.test/setup.exe;", false, ""},
      {"TROV_VER=2.1.0;TROV_URL=https://example.test/setup.exe;", false, ""},
      // A page without the keys still counts as an answer: the next automatic check waits.
      {"<html>Service error</html>", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    // Each round starts from a last check of 0, so the value read at the end can only come from
    // this round's check.
    plat::SaveSetting("TROV", designer::settings::kLastUpdateCheck, "0");
    service.answerWith(c.answer);
    // Requests add up across rounds, so each round counts from the number it found.
    const std::size_t before = service.requests().size();
    // Moving the clock on by one day per round gives each round its own rand value and its own
    // saved check time, starting at 45679.5 after the fixture's 45678.5.
    now += 1;

    EXPECT_EQ(Check(true), CheckOutcome::kAnswered);
    EXPECT_EQ(newVersion.available, c.available);
    EXPECT_EQ(newVersion.version, c.version);
    EXPECT_EQ(newVersion.url, c.available ? "https://example.test/setup.exe" : "");
    ASSERT_EQ(service.requests().size(), before + 1);
    // The request target carries the clock value as rand and the product name TROV as idprod.
    EXPECT_EQ(service.requests().back(), "/upd?rand=" + NumberText(now) + "&idprod=TROV");
    EXPECT_EQ(Setting(designer::settings::kLastUpdateCheck), NumberText(now));
    // Whatever came back is kept exactly as it arrived, even the error page.
    EXPECT_EQ(SavedAnswer(temp), c.answer);
  }
}

// These cases are a 404 that still has a valid body, a 500, a body one byte over kMaxAnswerBytes,
// and an empty 200. None of them may announce anything, record a check or leave an answer file
// behind.
TEST_F(UpdateCheckTest, NoUsableAnswerIsNoAnswerAndAnOldFileIsNeverRead) {
  const struct {
    const char* name;
    LocalHttpService::Answer answer;
    CheckOutcome outcome;
  } cases[] = {
      {"missing file", {404, "TROV_VER=9.9.9;TROV_URL=https://example.test/;", false}, CheckOutcome::kUnreachable},
      {"server error", {500, "", false}, CheckOutcome::kUnreachable},
      {"oversized answer", {200, QByteArray(designer::kMaxAnswerBytes + 1, 'x'), false}, CheckOutcome::kUnreachable},
      // Reached, but it said nothing: no newer version, and not counted as a check.
      {"empty answer", {200, "", false}, CheckOutcome::kEmpty},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(plat::WriteTextFile(plat::JoinPath(temp, designer::kUpdateFileName), kStaleAnswer));
    // answer() also sets the status, unlike answerWith(), which always uses 200.
    service.answer(c.answer);

    EXPECT_EQ(Check(true), c.outcome);
    EXPECT_FALSE(newVersion.available);
    EXPECT_EQ(newVersion.url, "");
    // The settings folder belongs to this test and no round saves the time, so "<absent>" shows
    // that none of these outcomes counted as a check.
    EXPECT_EQ(Setting(designer::settings::kLastUpdateCheck), "<absent>");
    EXPECT_EQ(SavedAnswer(temp), "<none>");
  }
}

TEST_F(UpdateCheckTest, AServiceThatIsGoneIsNoAnswer) {
  // With the listener closed the connection fails. Check() still waits for the callback, which
  // reports kUnreachable.
  service.close();
  EXPECT_EQ(Check(true), CheckOutcome::kUnreachable);
  EXPECT_FALSE(newVersion.available);
  EXPECT_EQ(Setting(designer::settings::kLastUpdateCheck), "<absent>");
}

TEST_F(UpdateCheckTest, ASlowServiceTimesOutWithoutHoldingUpTheProgram) {
  // The silent answer takes the request and never replies, so only the 1500 ms time-out can end
  // this check.
  service.answer({200, "TROV_VER=9.9.9;TROV_URL=u;", true});
  env.timeoutMs = 1500;
  QElapsedTimer clock;
  clock.start();
  std::optional<CheckOutcome> answered;
  const auto done = [&](CheckOutcome o, const designer::UpdateInfo& announced) {
    answered = o;
    newVersion = announced;
  };
  // CheckNewVersion is called directly, because Check() would wait for the outcome. Here the call
  // has to return kAsked at once.
  EXPECT_EQ(CheckNewVersion(false, env, done), CheckOutcome::kAsked);
  // The request went out; the answer is not waited for (the bound is loose for loaded machines).
  EXPECT_LT(clock.elapsed(), 1000);
  EXPECT_FALSE(answered.has_value());
  // Meanwhile the program goes on: a timer set after the request fires before the time-out.
  bool ticked = false;
  // A 10 ms timer that fires while the check is still pending shows that the event loop keeps
  // running during the wait.
  QTimer::singleShot(10, [&] { ticked = true; });
  ASSERT_TRUE(WaitUntil([&] { return ticked; }));
  EXPECT_FALSE(answered.has_value());
  ASSERT_TRUE(WaitUntil([&] { return answered.has_value(); }));
  EXPECT_EQ(answered, CheckOutcome::kUnreachable);
  // 1400 rather than 1500 leaves room for timer granularity.
  EXPECT_GE(clock.elapsed(), 1400);  // the deadline does not end the wait early
  // The time-out sends the request only once.
  EXPECT_EQ(service.requests().size(), 1u);
  EXPECT_FALSE(newVersion.available);
  EXPECT_EQ(Setting(designer::settings::kLastUpdateCheck), "<absent>");
}

// The saved last check is now minus daysSinceLast, and the check asks once the elapsed days reach
// the period. For example, 6.9 against 7 does not ask but exactly 7 does, and 2 against 3 does not
// ask. A period of 0, a period that is no number, a forced check and a last check 30 days ahead
// all ask.
TEST_F(UpdateCheckTest, ThePeriodDecidesWhetherTheAutomaticCheckAsks) {
  service.answerWith("TROV_VER=2.2.3;TROV_URL=u;");
  const struct {
    const char* name;
    double daysSinceLast;
    const char* period;
    bool forced;
    bool asks;
  } cases[] = {
      {"6.9 of 7 days", 6.9, "7", false, false},
      {"exactly 7 days", 7, "7", false, true},
      {"forced within the period", 0.1, "7", true, true},
      {"one day", 1.5, "1", false, true},
      {"30 days, 29 gone", 29, "30", false, false},
      {"hand-edited period taken as days", 2, "3", false, false},
      {"period 0", 0, "0", false, true},
      {"period that is no number", 0, "weekly", false, true},
      // A last check dated in the future (a clock that was wrong) does not stop the checks.
      {"last check in the future", -30, "7", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    plat::SaveSetting("TROV", designer::settings::kUpdatePeriod, c.period);
    // For example, 45678.5 - 7 gives 45671.5 for the exactly-7-days case.
    plat::SaveSetting("TROV", designer::settings::kLastUpdateCheck, NumberText(now - c.daysSinceLast));
    const std::size_t before = service.requests().size();

    const CheckOutcome outcome = Check(c.forced);
    // A check that is not due sends nothing and returns kNotDue. Check() has reset newVersion, so
    // it stays empty.
    EXPECT_EQ(service.requests().size(), before + (c.asks ? 1 : 0));
    EXPECT_EQ(outcome, c.asks ? CheckOutcome::kAnswered : CheckOutcome::kNotDue);
    EXPECT_EQ(newVersion.available, c.asks);
    EXPECT_EQ(newVersion.url, c.asks ? "u" : "");
    EXPECT_EQ(newVersion.version, c.asks ? "2.2.3" : "");
  }
}

TEST_F(UpdateCheckTest, WithoutAWebAddressForTheServiceNothingIsSent) {
  // These are an empty address, a blank one, a file address, an ftp address and an address without
  // a scheme; the check refuses each with kNoService.
  for (const char* address : {"", "   ", "file:///etc/passwd", "ftp://127.0.0.1/upd", "127.0.0.1/upd"}) {
    SCOPED_TRACE(address);
    plat::SaveSetting("TROV", designer::settings::kUpdateService, address);
    ASSERT_TRUE(plat::WriteTextFile(plat::JoinPath(temp, designer::kUpdateFileName), kStaleAnswer));
    EXPECT_EQ(Check(true), CheckOutcome::kNoService);
    // The stale file is present, so an empty announcement also shows that the file was not read in
    // place of an answer.
    EXPECT_FALSE(newVersion.available);
  }
  // This is checked once after the loop: none of the addresses led to any request.
  EXPECT_TRUE(service.requests().empty());
}

// The hook runs while the first check is waiting for its answer. The nested check must return
// kBusy and must never call its callback.
TEST_F(UpdateCheckTest, ASecondCheckWhileOneWaitsIsRefused) {
  service.answerWith("TROV_VER=2.2.3;TROV_URL=u;");
  // Starts as something other than kBusy, so a hook that never ran fails the kBusy expectation.
  CheckOutcome inner = CheckOutcome::kAnswered;
  service.onRequest([&] {
    // Clearing the hook first keeps it to a single run.
    service.onRequest({});
    inner = CheckNewVersion(true, env, [](CheckOutcome, const designer::UpdateInfo&) {
      ADD_FAILURE() << "a refused check has no answer";
    });
  });
  EXPECT_EQ(Check(true), CheckOutcome::kAnswered);
  EXPECT_EQ(inner, CheckOutcome::kBusy);
  // Only the outer check's request reached the service.
  EXPECT_EQ(service.requests().size(), 1u);
  EXPECT_TRUE(newVersion.available);
}

}  // namespace
}  // namespace stagora::test
