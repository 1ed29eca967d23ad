// The main window's side of the update check: the check on activation, the delayed notice
// and Help > Updates > Check now, against a service on 127.0.0.1.
#include <QAction>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "designer/designer_settings.h"
#include "common/number_text.h"
#include "common/print_dialog_ui.h"
#include "common/web_address.h"
#include "designer/update/date_number.h"
#include "designer/window/designer_state.h"
#include "designer/window/form_main.h"
#include "platform/open_dialogs.h"
#include "platform/paths.h"
#include "tests/support/wait_until.h"
#include "tests/update/update_fixture.h"

namespace stagora::test {
namespace {

constexpr const char* kNewer = "TROV_VER=9.9.9;TROV_URL=https://downloads.example/setup.exe;";
constexpr const char* kSame = "TROV_VER=%1;TROV_URL=https://downloads.example/setup.exe;";

class UpdateSchedulingTest : public UpdateCheckTest {
 protected:
  void SetUp() override {
    UpdateCheckTest::SetUp();
    plat::SetProgramFolder(ProgramDir());
    form = std::make_unique<designer::FormMain>();
    form->State().TempPath = temp;
    form->Form_Load();
  }
  void TearDown() override {
    form.reset();
    UpdateCheckTest::TearDown();
  }

  // Lets the check that is waiting, if any, take its answer.
  static void AnswerArrived() {
    WaitUntil([] { return !designer::DownloadRunning(); }, std::chrono::seconds(30));
    QApplication::processEvents();
  }
  // The same, and what it tells shows.
  static void AnswerIn() {
    AnswerArrived();
    MessagesShown();
  }

  // A notice or an answer shows from the event loop a moment after it came: until it has (a
  // message of the test's own, queued behind, has run).
  static void MessagesShown() {
    QObject behind;
    bool shown = false;
    plat::WhenNoDialogIsOpen(&behind, 0, [&] { shown = true; });
    WaitUntil([&] { return shown; });
  }

  static std::string SameVersionAnswer() {
    return QString(kSame).arg(QString::fromStdString(designer::VersionText(designer::RunningVersion()))).toStdString();
  }

  std::unique_ptr<designer::FormMain> form;
};

TEST_F(UpdateSchedulingTest, ActivationAsksOnceAndTheNoticeFollowsOnTheTimer) {
  service.answerWith(kNewer);
  form->Form_Activate();
  AnswerIn();
  ASSERT_EQ(service.requests().size(), 1u);
  EXPECT_TRUE(service.requests()[0].ends_with("&idprod=TROV"));
  EXPECT_TRUE(form->State().NewVersion.available);
  EXPECT_TRUE(form->TimerUPD->isActive());
  EXPECT_EQ(form->TimerUPD->interval(), 3000);

  // Another window came and went: no second question, and the timer is not restarted.
  form->TimerUPD->stop();
  form->Form_Activate();
  EXPECT_EQ(service.requests().size(), 1u);
  EXPECT_FALSE(form->TimerUPD->isActive());

  ModalCloser closer;
  form->TimerUPD->start();
  form->TimerUPD_Timer();
  MessagesShown();
  EXPECT_EQ(closer.seen(), std::vector<std::string>{"FormNuevaVersion"});
  EXPECT_FALSE(form->TimerUPD->isActive());
}

TEST_F(UpdateSchedulingTest, NoNoticeWithoutNewsOrWithinThePeriod) {
  service.answerWith(SameVersionAnswer());
  form->Form_Activate();
  AnswerIn();
  EXPECT_EQ(service.requests().size(), 1u);
  EXPECT_FALSE(form->TimerUPD->isActive());

  // The answer was kept as the last check: the next activation waits for the period.
  service.answerWith(kNewer);
  form->Form_Activate();
  EXPECT_EQ(service.requests().size(), 1u);
  EXPECT_FALSE(form->TimerUPD->isActive());

  // A tick that comes when nothing newer is known shows nothing.
  ModalCloser closer;
  form->TimerUPD_Timer();
  MessagesShown();
  EXPECT_TRUE(closer.seen().empty());
}

TEST_F(UpdateSchedulingTest, CheckNowSaysWhatItFound) {
  const std::string unreachable = form->GetL_win("Update_Unreachable") + "\r\n" + service.address();
  ASSERT_NE(unreachable.find("update service"), std::string::npos);
  const struct {
    const char* name;
    LocalHttpService::Answer answer;
    const char* notice;
    std::string message;
    int style;
  } cases[] = {
      {"newer", {200, kNewer, false}, "FormNuevaVersion", "", 0},
      {"same", {200, QByteArray::fromStdString(SameVersionAnswer()), false}, "", form->GetL_win("No_updates"), 0},
      {"empty", {200, "", false}, "", form->GetL_win("No_updates"), 0},
      {"unreachable", {404, "", false}, "", unreachable, plat::kExclamation},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Within the period: the check on demand asks all the same.
    plat::SaveSetting("TROV", designer::settings::kLastUpdateCheck, NumberText(designer::CurrentDateNumber()));
    const std::string last = Setting(designer::settings::kLastUpdateCheck);
    service.answer(c.answer);
    const std::size_t before = service.requests().size();
    MessageBoxRecorder boxes;
    ModalCloser closer;

    MenuItem(*form, "mnu_Help_update_now")->trigger();
    AnswerIn();
    EXPECT_EQ(service.requests().size(), before + 1);
    EXPECT_EQ(closer.seen(), *c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{});
    if (c.message.empty()) {
      EXPECT_TRUE(boxes.requests().empty());
    } else {
      ASSERT_EQ(boxes.requests().size(), 1u);
      EXPECT_EQ(boxes.requests()[0].text, c.message);
      EXPECT_EQ(boxes.requests()[0].style, c.style);
    }
    if (c.answer.status != 200 || c.answer.body.isEmpty()) {
      EXPECT_EQ(Setting(designer::settings::kLastUpdateCheck), last);
    }
  }

  // With the service gone the message names the service, not the home page.
  service.close();
  MessageBoxRecorder boxes;
  form->mnu_Help_update_now_Click();
  AnswerIn();
  ASSERT_EQ(boxes.requests().size(), 1u);
  EXPECT_EQ(boxes.requests()[0].text, unreachable);
}

TEST_F(UpdateSchedulingTest, CheckNowWithoutAServiceSendsNothingAndSaysSo) {
  plat::SaveSetting("TROV", designer::settings::kUpdateService, "");
  MessageBoxRecorder boxes;
  form->mnu_Help_update_now_Click();
  EXPECT_TRUE(service.requests().empty());
  ASSERT_EQ(boxes.requests().size(), 1u);
  EXPECT_EQ(boxes.requests()[0].text, form->GetL_win("Update_NoService"));
}

TEST_F(UpdateSchedulingTest, AServiceThatHangsHoldsNothingUpAndIsNotAskedAgainOnActivation) {
  service.answer({200, kNewer, true});
  QElapsedTimer clock;
  clock.start();
  form->Form_Activate();
  EXPECT_LT(clock.elapsed(), 1000);  // not the download's 15 s
  ASSERT_TRUE(WaitUntil([&] { return service.requests().size() == 1; }));
  // Input is taken while the service is silent.
  form->Text[field::kRefluxRatio]->setFocus();
  form->Text[field::kRefluxRatio]->selectAll();
  QTest::keyClicks(form->Text[field::kRefluxRatio], "4");
  EXPECT_EQ(form->Text[field::kRefluxRatio]->text(), "4");
  EXPECT_TRUE(designer::DownloadRunning());

  // Activations while it waits, and after it was given up, ask nothing more.
  for (int i = 0; i < 3; ++i) form->Form_Activate();
  service.hangUp();
  AnswerIn();
  for (int i = 0; i < 3; ++i) {
    form->Form_Activate();
    QApplication::processEvents();
  }
  EXPECT_EQ(service.requests().size(), 1u);
  EXPECT_FALSE(form->TimerUPD->isActive());

  // Check now still asks.
  service.answerWith(kNewer);
  ModalCloser closer;
  form->mnu_Help_update_now_Click();
  AnswerIn();
  EXPECT_EQ(service.requests().size(), 2u);
  EXPECT_EQ(closer.seen(), std::vector<std::string>{"FormNuevaVersion"});
}

TEST_F(UpdateSchedulingTest, AnAutomaticCheckThatFailsOrGetsNothingIsNotRepeatedThisRun) {
  for (const LocalHttpService::Answer& answer : {LocalHttpService::Answer{404, "", false}, LocalHttpService::Answer{200, "", false}}) {
    SCOPED_TRACE(answer.status);
    form = std::make_unique<designer::FormMain>();
    form->Form_Load();
    service.answer(answer);
    const std::size_t before = service.requests().size();
    for (int i = 0; i < 4; ++i) {
      form->Form_Activate();
      AnswerIn();
    }
    EXPECT_EQ(service.requests().size(), before + 1);
    EXPECT_EQ(Setting(designer::settings::kLastUpdateCheck), "<absent>");
  }
}

// The notice of the timer, or the answer to Check now, comes while the print dialog is open:
// it shows once the dialog has closed, not over it.
TEST_F(UpdateSchedulingTest, WhatTheCheckHasToSayWaitsForTheDialogOpenWhenItComes) {
  const struct {
    const char* what;
    std::function<void()> before, inTheDialog;
    std::vector<std::string> notices;
    std::size_t boxes;
  } cases[] = {
      {"the timer's notice",
       [&] {
         service.answerWith(kNewer);
         form->Form_Activate();
         AnswerIn();
         ASSERT_TRUE(form->TimerUPD->isActive());
       },
       [&] {
         form->TimerUPD->start(1);
         WaitUntil([&] { return !form->TimerUPD->isActive(); });
       },
       {"FormNuevaVersion"}, 0},
      {"the answer to Check now",
       [&] {
         service.answer({200, kNewer, true});
         form->mnu_Help_update_now_Click();
         ASSERT_TRUE(WaitUntil([&] { return service.requests().size() == 2; }));
       },
       [&] {
         service.hangUp();
         AnswerArrived();
       },
       {}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.before();
    MessageBoxRecorder boxes;
    ModalCloser closer;
    bool shownOverTheDialog = true;
    const ScopedHook<PrintDialogScript> dialog(SetPrintDialogScript, [&](QDialog&) {
      c.inTheDialog();
      QApplication::processEvents();
      shownOverTheDialog = !closer.seen().empty() || !boxes.requests().empty();
    });  // closed without printing
    MenuItem(*form, "mnu_Archivo_PRINT")->trigger();
    EXPECT_FALSE(shownOverTheDialog);
    EXPECT_TRUE(WaitUntil([&] { return closer.seen() == c.notices && boxes.requests().size() == c.boxes; }));
  }
}

// The timer's notice came while the print dialog was open, and the user closed the window as
// soon as the dialog had gone (Alt+F4 while the print's command ran): the close, queued first,
// is answered first. The window closes as with nothing waiting, after the unsaved-changes
// question when there are changes, and the notice goes with it; a close taken back at the
// question leaves the notice to show after it.
TEST_F(UpdateSchedulingTest, ACloseQueuedBeforeTheWaitingNoticeIsLetGoIsAnsweredFirst) {
  service.answerWith(kNewer);
  form->Form_Activate();
  AnswerIn();
  const designer::UpdateInfo newer = form->State().NewVersion;
  ASSERT_TRUE(newer.available);
  const struct {
    const char* what;
    bool changed;
    std::vector<int> answers;  // to the unsaved-changes question
    bool closes;
  } cases[] = {
      {"nothing changed", false, {}, true},
      {"changes, not saved", true, {plat::kNo}, true},
      {"changes, the close cancelled", true, {plat::kCancel}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    form = std::make_unique<designer::FormMain>();
    form->State().TempPath = temp;
    form->Form_Load();
    form->show();
    form->State().NewVersion = newer;
    form->Modificado = c.changed;
    MessageBoxRecorder boxes;
    boxes.answer(c.answers);
    ModalCloser closer;
    const ScopedHook<PrintDialogScript> dialog(SetPrintDialogScript, [&](QDialog&) { form->TimerUPD_Timer(); });
    MenuItem(*form, "mnu_Archivo_PRINT")->trigger();
    QueueWindowSystemClose(*form);
    // Waits behind the notice: runs once the notice has been let go or dropped.
    QObject later;
    bool after = false;
    plat::WhenNoDialogIsOpen(&later, 0, [&] { after = true; });
    ASSERT_TRUE(WaitUntil([&] { return after; }));
    EXPECT_EQ(form->isVisible(), !c.closes);
    EXPECT_EQ(boxes.requests().size(), c.answers.size());
    EXPECT_EQ(closer.seen(), c.closes ? std::vector<std::string>{} : std::vector<std::string>{"FormNuevaVersion"});
  }
}

// The notice's timer came due just after the print's file dialog had gone, with the close the
// user gave next already queued (Alt+F4 or the close box a moment after Enter): the close is
// answered first, the window closes, and the notice never shows over it.
TEST_F(UpdateSchedulingTest, ACloseQueuedAsTheNoticeComesDueIsAnsweredFirst) {
  service.answerWith(kNewer);
  form->Form_Activate();
  AnswerIn();
  ASSERT_TRUE(form->State().NewVersion.available);
  form->show();
  ModalCloser closer;
  QueueWindowSystemClose(*form);
  form->TimerUPD_Timer();
  MessagesShown();
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(closer.seen().empty());
  // Not shown, so asked for again at the next start.
  EXPECT_EQ(Setting(designer::settings::kLastUpdateCheck), "0");
}

// A newer version announced in a run whose notice never showed (the window closed before the
// notice came) is not lost: the next start asks again. One that showed keeps the check's day.
TEST_F(UpdateSchedulingTest, ANoticeThatNeverShowedIsAskedForAgainAtTheNextStart) {
  service.answerWith(kNewer);
  form->Form_Activate();
  AnswerIn();
  ASSERT_TRUE(form->TimerUPD->isActive());
  form->Form_Unload();
  EXPECT_EQ(Setting(designer::settings::kLastUpdateCheck), "0");

  form = std::make_unique<designer::FormMain>();
  form->Form_Load();
  form->Form_Activate();
  AnswerIn();
  EXPECT_EQ(service.requests().size(), 2u);
  const std::string day = Setting(designer::settings::kLastUpdateCheck);
  EXPECT_NE(day, "0");
  ModalCloser closer;
  form->TimerUPD_Timer();
  MessagesShown();
  EXPECT_EQ(closer.seen(), std::vector<std::string>{"FormNuevaVersion"});
  form->Form_Unload();
  EXPECT_EQ(Setting(designer::settings::kLastUpdateCheck), day);

  // Check now, given while the notice was due, took it over, and the window closed before its
  // answer came: the notice never showed.
  form = std::make_unique<designer::FormMain>();
  form->Form_Load();
  plat::SaveSetting("TROV", designer::settings::kLastUpdateCheck, "");
  form->Form_Activate();
  AnswerIn();
  ASSERT_TRUE(form->TimerUPD->isActive());
  service.answer({200, kNewer, true});
  form->mnu_Help_update_now_Click();
  ASSERT_TRUE(WaitUntil([&] { return service.requests().size() == 4; }));
  form->Form_Unload();
  EXPECT_EQ(Setting(designer::settings::kLastUpdateCheck), "0");
}

// One newer version, one notice. Check now given while the automatic notice is due (its timer
// running, or its notice waiting for the dialog that was open as the timer ticked) answers with
// the notice, and the automatic notice does not follow once it has closed; Check now given
// while the automatic check waits takes that check's answer, and no timer starts. A Check now
// given after the notice has shown shows it again: the user asked.
TEST_F(UpdateSchedulingTest, ANewerVersionIsToldOnceWhateverTheOrderOfTheChecks) {
  service.answerWith(kNewer);
  const auto automaticNoticeDue = [&] {
    form->Form_Activate();
    AnswerIn();
    ASSERT_TRUE(form->TimerUPD->isActive());
  };
  const auto tick = [&] {
    if (!form->TimerUPD->isActive()) return;
    form->TimerUPD->start(1);
    WaitUntil([&] { return !form->TimerUPD->isActive(); });
  };
  const auto checkNow = [&] {
    MenuItem(*form, "mnu_Help_update_now")->trigger();
    AnswerIn();
  };
  const struct {
    const char* order;
    std::function<void()> give;
    std::size_t notices;
  } cases[] = {
      {"Check now while the timer runs", [&] { automaticNoticeDue(); checkNow(); }, 1},
      {"Check now while the timer's notice waits for a dialog",
       [&] {
         automaticNoticeDue();
         const ScopedHook<PrintDialogScript> dialog(SetPrintDialogScript, [&](QDialog&) { tick(); });
         MenuItem(*form, "mnu_Archivo_PRINT")->trigger();
         checkNow();
       },
       1},
      {"Check now while the automatic check waits",
       [&] {
         service.onRequest([&] {
           service.onRequest({});
           form->mnu_Help_update_now_Click();
         });
         form->Form_Activate();
         AnswerIn();
       },
       1},
      {"Check now after the notice", [&] { automaticNoticeDue(); tick(); MessagesShown(); checkNow(); }, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.order);
    plat::SaveSetting("TROV", designer::settings::kLastUpdateCheck, "");
    form = std::make_unique<designer::FormMain>();
    form->State().TempPath = temp;
    form->Form_Load();
    // Closes each notice once the automatic notice's timer, if it still runs, has ticked: the
    // tick comes while the notice is open, as for a user who reads it for three seconds.
    std::vector<std::string> seen;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) return;
      if (form->TimerUPD->isActive()) {
        form->TimerUPD->start(1);
        return;
      }
      seen.push_back(modal->objectName().toStdString());
      modal->close();
    });
    closer.start();
    c.give();
    tick();
    MessagesShown();
    EXPECT_EQ(seen, std::vector<std::string>(c.notices, "FormNuevaVersion"));
    EXPECT_FALSE(form->TimerUPD->isActive());
  }
}

TEST_F(UpdateSchedulingTest, CheckNowDuringAnAutomaticCheckReportsItsAnswer) {
  service.answer({200, QByteArray::fromStdString(SameVersionAnswer()), true});
  form->Form_Activate();
  ASSERT_TRUE(WaitUntil([&] { return service.requests().size() == 1; }));
  MessageBoxRecorder boxes;
  form->mnu_Help_update_now_Click();
  form->mnu_Help_update_now_Click();  // twice: still one answer to wait for
  EXPECT_TRUE(boxes.requests().empty());
  service.hangUp();
  AnswerIn();
  EXPECT_EQ(service.requests().size(), 1u);
  ASSERT_EQ(boxes.requests().size(), 1u);
  EXPECT_EQ(boxes.requests()[0].text, form->GetL_win("Update_Unreachable") + "\r\n" + service.address());
}

}  // namespace
}  // namespace stagora::test
